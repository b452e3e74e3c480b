#include "codepage.h"

#include "characters.h"
#include "cp932codec.h"

#include <algorithm>
#include <utility>

namespace CodePage932 {

namespace {

// Characters that input methods on Linux type, and their Windows twins of the same look, which
// code page 932 holds: every Japanese Windows program writes these bytes for them.
constexpr std::pair<char16_t, char16_t> windowsTwins[] = {
    {u'\u301C', u'\uFF5E'}, // WAVE DASH → FULLWIDTH TILDE
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN → FULLWIDTH HYPHEN-MINUS
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE → PARALLEL TO
    {u'\u2014', u'\u2015'}, // EM DASH → HORIZONTAL BAR
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN → FULLWIDTH CENT SIGN
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN → FULLWIDTH POUND SIGN
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN → FULLWIDTH NOT SIGN
};

std::optional<char16_t> windowsTwin(char16_t c)
{
    for (const auto &[twin, windows] : windowsTwins)
        if (c == twin)
            return windows;
    return std::nullopt;
}

// As written, with the Windows twins: no composing.
std::optional<std::string> encodeAsWritten(std::u16string_view text)
{
    const auto twin
        = std::find_if(text.begin(), text.end(), [](char16_t c) { return windowsTwin(c).has_value(); });
    if (twin == text.end())
        return Cp932Codec::encode(text);
    std::u16string windows(text);
    for (char16_t &c : windows)
        c = windowsTwin(c).value_or(c);
    return Cp932Codec::encode(windows);
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::size_t characterLength(std::u16string_view text, std::size_t at)
{
    return isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]) ? 2 : 1;
}

char32_t codePoint(std::u16string_view character)
{
    return character.size() == 2 ? 0x10000 + (char32_t(character[0] - 0xD800) << 10) + (character[1] - 0xDC00)
                                 : character[0];
}

// Each character with the combining marks after it is composed where it cannot be written as it
// stands. The rest stays as written: composing all would also replace characters that code page
// 932 holds by others that it does not (Å U+212B by U+00C5) or by other bytes (the compatibility
// ideographs).
std::u16string composed(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t base = characterLength(text, start);
        std::size_t end = start + base;
        while (end < text.size()) {
            const char32_t mark = codePoint(text.substr(end, characterLength(text, end)));
            if (Characters::combiningClass(mark) == 0 && !Characters::isMark(mark))
                break;
            end += characterLength(text, end);
        }
        const std::u16string_view cluster = text.substr(start, end - start);
        if (end - start > base && !encodeAsWritten(cluster))
            result += Characters::composedForm(cluster);
        else
            result += cluster;
        start = end;
    }
    return result;
}

} // namespace

std::optional<std::u16string> decode(std::string_view bytes)
{
    return Cp932Codec::decode(bytes);
}

std::optional<std::string> encode(std::u16string_view text)
{
    if (auto bytes = encodeAsWritten(text))
        return bytes;
    const std::u16string composedText = composed(text);
    if (composedText == text)
        return std::nullopt;
    return encodeAsWritten(composedText);
}

std::u16string firstUnencodable(std::u16string_view text)
{
    if (encode(text))
        return {};
    const std::u16string composedText = composed(text);
    for (std::size_t i = 0; i < composedText.size();) {
        const std::size_t length = characterLength(composedText, i);
        const std::u16string_view character = std::u16string_view(composedText).substr(i, length);
        if (!encodeAsWritten(character))
            return std::u16string(character);
        i += length;
    }
    return {};
}

std::u16string shownCharacter(std::u16string_view character)
{
    if (character.empty())
        return {};
    const char32_t c = codePoint(character);
    if (!Characters::isInvisible(c))
        return std::u16string(character);
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    for (char32_t rest = c; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), digits[rest & 0xF]);
    return u"U+" + hex;
}

} // namespace CodePage932
