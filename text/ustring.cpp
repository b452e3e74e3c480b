/*
 * Converts text between UTF-16 strings and UTF-8 bytes, writes integers as decimal text, fills
 * numbered placeholders and trims spaces. fromUtf8 decodes one code point at a time with
 * utf8SequenceAt and appends each through appendCodePoint. toUtf8 pairs surrogates first and then
 * encodes each code point with appendUtf8. Decoding refuses bad input whole, while encoding turns
 * a lone surrogate into U+FFFD.
 */
#include "ustring.h"

// Uses one to four bytes by range; for example U+00E9 gives 0xC3 0xA9.
void appendUtf8(std::string &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

std::optional<Utf8Sequence> utf8SequenceAt(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return Utf8Sequence {lead, 1};
    std::size_t length;
    char32_t c;
    char32_t least;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and leads 0xF5 and above give values
    // past 0x10FFFF. A stray continuation byte as lead is refused here too.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, c = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, c = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, c = lead & 0x07, least = 0x10000;
    else
        return std::nullopt;
    if (bytes.size() < length)
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = bytes[k];
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // Refuses overlong forms such as E0 80 80, which decodes to 0 below 0x800, as well as values
    // past 0x10FFFF and the surrogates ED A0 80 to ED BF BF.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return Utf8Sequence {c, length};
}

std::string toUtf8(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate before a low one is one code point; D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(bytes, c);
    }
    return bytes;
}

std::optional<std::u16string> fromUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto sequence = utf8SequenceAt(bytes.substr(i));
        // One bad sequence makes the whole result nullopt; empty input gives an empty string.
        if (!sequence)
            return std::nullopt;
        appendCodePoint(text, sequence->codePoint);
        i += sequence->length;
    }
    return text;
}

std::u16string fromAscii(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

namespace {

// The digits of the number's magnitude, a comma between groups of three when grouped.
std::u16string numberText(std::int64_t value, bool grouped)
{
    // Digits from the last, on a magnitude that cannot overflow for the smallest value.
    std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    // 32 units hold the largest magnitude, 2^63, which is 19 digits and six commas.
    char16_t digits[32];
    int count = 0;
    int inGroup = 0;
    do {
        // A comma goes before every fourth digit from the right, so 1234567 gives 1,234,567.
        if (grouped && inGroup == 3) {
            digits[count++] = u',';
            inGroup = 0;
        }
        digits[count++] = char16_t(u'0' + magnitude % 10);
        ++inGroup;
        magnitude /= 10;
    } while (magnitude != 0);
    std::u16string text;
    if (value < 0)
        text += u'-';
    while (count > 0)
        text += digits[--count];
    return text;
}

} // namespace

std::u16string decimalText(std::int64_t value)
{
    return numberText(value, false);
}

std::u16string groupedDecimalText(std::int64_t value)
{
    return numberText(value, true);
}

std::u16string formatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args)
{
    std::u16string text;
    std::size_t size = pattern.size();
    for (std::u16string_view arg : args)
        size += arg.size();
    text.reserve(size);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        // Only %1 to %9 are placeholders, and replacements are not scanned again. A number past
        // the argument count is copied as is, so formatText(u"%1 of %2", {u"3"}) gives "3 of %2".
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
            const std::size_t index = pattern[i + 1] - u'1';
            if (index < args.size()) {
                text += args.begin()[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

bool isSpaceCharacter(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    switch (c) {
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

std::u16string_view trimmed(std::u16string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // All-space input leaves begin equal to end, which gives an empty view into text.
    while (begin < end && isSpaceCharacter(text[begin]))
        ++begin;
    while (end > begin && isSpaceCharacter(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

void appendCodePoint(std::u16string &text, char32_t c)
{
    // Above 0x10000 the code point splits into a surrogate pair; 0x1F600 gives D83D DE00.
    if (c < 0x10000) {
        text += char16_t(c);
    } else {
        text += char16_t(0xD800 + ((c - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}
