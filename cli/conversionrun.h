#pragma once

#include "lineconverter.h"
#include "options.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One run of nenrin-conv over its inputs, the arguments or the lines of standard input: every
// input gives one output line, in input order, an empty one (with --json an object with the
// message) when it cannot be converted, and a Japanese message that names the input goes to the
// error stream. A write that fails stops the run: nothing more is written.

// The longest line read: a longer one is reported and passed over without being held, so that
// memory stays small whatever the input. A byte order mark before the first line is not counted.
constexpr std::size_t inputLineLimit = 4096;

// Where text goes: true when it was written, false when the run is to stop.
using TTextSink = std::function<bool(std::u16string_view text)>;

// Why bytes cannot be read in the encoding, with the bytes shown (those that do not read as \xE3).
std::u16string undecodableMessage(std::string_view bytes, TEncoding encoding);
// A message as it can be shown on a terminal: control characters as \x1B, and a byte order mark
// (which shows as nothing) as U+FEFF.
std::u16string printableMessage(std::u16string_view message);

class TConversionRun {
public:
    TConversionRun(const TLineConverter &converter, TEncoding encoding, TTextSink output, TTextSink errors);

    // One argument, the number-th (from 1).
    void convertArgument(std::string_view bytes, std::size_t number);
    // Standard input, in pieces of any size; finish() after the last piece.
    void feed(std::string_view bytes);
    void finish();

    // 0 when every input converted, 1 when some did not.
    int status() const { return m_failed ? 1 : 0; }
    // Whether a write to the output or the error stream failed, which stopped the run.
    bool stopped() const { return m_stopped; }

private:
    void convertLine(std::string_view bytes);
    void convertInput(std::string_view bytes, std::size_t number, bool argument);
    // An input that gives no conversion: its line, and its message. input is null when it could
    // not be read (a line too long, bytes not valid in the encoding).
    void fail(
        const std::u16string &label, std::optional<std::u16string_view> input, std::u16string_view message);
    void flushOutput();
    // How a message names an input: "引数 2", "3 行目".
    static std::u16string label(std::size_t number, bool argument);
    static std::u16string tooLongMessage();

    const TLineConverter &m_converter;
    TEncoding m_encoding;
    TTextSink m_output;
    TTextSink m_errors;
    std::u16string m_buffer; // output not yet written
    std::u16string m_text; // the input being converted
    std::string m_partial; // the start of a line that a later piece ends
    bool m_tooLong = false; // the current line is past the limit and is being passed over
    std::size_t m_lineNumber = 0;
    bool m_failed = false;
    bool m_stopped = false;
};
