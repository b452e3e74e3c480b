#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The text helpers of the portable core, which holds text as UTF-16 (std::u16string), the form
// that both Win32 and Qt use: what the standard library lacks for messages and files.

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// UTF-8 as UTF-16, or nothing when the bytes are not valid UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::u16string> fromUtf8(std::string_view bytes);
// Appends a code point (up to U+10FFFF) as one UTF-16 unit or a surrogate pair.
void appendCodePoint(std::u16string &text, char32_t c);

// The UTF-8 bytes of one code point, appended.
void appendUtf8(std::string &bytes, char32_t c);
// One code point read from the start of UTF-8 bytes, and how many bytes it took.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
};
// The well-formed UTF-8 sequence at the start of bytes (no overlong forms, no surrogates,
// nothing past U+10FFFF), or nothing.
std::optional<Utf8Sequence> utf8SequenceAt(std::string_view bytes);
// ASCII text (a literal of the program's) as UTF-16.
std::u16string fromAscii(std::string_view ascii);

// A number in ASCII decimal digits, with a leading minus sign when negative.
std::u16string decimalText(std::int64_t value);
// The same with a comma between each group of three digits: 16,777,217.
std::u16string groupedDecimalText(std::int64_t value);

// The pattern with each %1 .. %9 replaced by that argument, in one pass: an argument that
// itself holds "%2" is not replaced again. A marker without its argument stays as it is.
std::u16string formatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

// Whether the character is white space: the ASCII controls \t \n \v \f \r, U+0085, and the
// space and separator characters of Unicode (the ideographic space U+3000 included).
bool isSpaceCharacter(char16_t c);
// The text without white space at its start and end.
std::u16string_view trimmed(std::u16string_view text);
