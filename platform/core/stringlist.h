#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A list of text lines that reads and writes code page 932 text files.
class TStringList {
public:
    int Count() const { return int(m_lines.size()); }
    // Line i; an index outside 0 .. Count() - 1 raises EListError.
    const std::u16string &operator[](int i) const;
    void Add(std::u16string line) { m_lines.push_back(std::move(line)); }
    void Clear() { m_lines.clear(); }
    const std::vector<std::u16string> &lines() const { return m_lines; }

    // The largest file that LoadFromFile and readTextFile read: a larger one is refused rather
    // than held in memory. The era data file is the largest text the program reads: this holds
    // hundreds of thousands of eras, and its worst cases (the shortest lines, 838,861 eras; one
    // name of 4 M letters; readings in romaji) start in under 4 s of CPU and 600 MB.
    static constexpr std::int64_t MaxFileSize = std::int64_t(4) << 20;

    // Replaces the list by the lines of the file: the text ends at the first zero byte, and is
    // cut at CR, LF and CR LF; a line end at the very end adds no line. Raises EFOpenError when
    // the file cannot be read (see readRegularFile: only a regular file of MaxFileSize bytes or
    // less is read) and EEncodingError (naming the line) for bytes that are not valid code page
    // 932; the list is unchanged then.
    void LoadFromFile(std::u16string_view path);
    // The same for the bytes of a file; source names it in errors.
    void LoadFromBytes(std::string_view bytes, std::u16string_view source);

    // Writes every line followed by CR LF, replacing the file atomically: a failure leaves an
    // existing file as it was. Raises EFCreateError, or EEncodingError naming the first line
    // with a character that code page 932 cannot hold; nothing is written then.
    void SaveToFile(std::u16string_view path) const;

private:
    std::vector<std::u16string> m_lines;
};

// The line splitting of LoadFromFile, on raw bytes.
std::vector<std::string> splitTextLines(std::string_view bytes);

// The text of a code page 932 file, up to its first zero byte, for reading one line at a time
// (TTextLines) without holding a list of them. Raises EFOpenError when the file cannot be read
// (readRegularFile: only a regular file of maxSize bytes or less) and EEncodingError naming the
// line with bytes that are not valid code page 932.
std::u16string readTextFile(std::u16string_view path, std::int64_t maxSize = TStringList::MaxFileSize);
// The same for the bytes of a file; source names it in errors.
std::u16string decodeText(std::string_view bytes, std::u16string_view source);

// The lines of a text, one at a time, cut as LoadFromFile cuts them: at CR, LF and CR LF, a line
// end at the very end adding no line. The text must outlive the lines.
class TTextLines {
public:
    explicit TTextLines(std::u16string_view text)
        : m_text(text)
    {
    }
    // The next line, or nothing after the last.
    std::optional<std::u16string_view> next();

private:
    std::u16string_view m_text;
    std::size_t m_next = 0;
};
