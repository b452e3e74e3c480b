#include "syspath.h"

#include "ustring.h"

#include <cstddef>

namespace {

// The lone surrogates that stand for the bytes 0x80..0xFF.
constexpr char16_t escapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at the start of bytes (Unicode's table of
// well-formed byte sequences: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view bytes)
{
    const auto at
        = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    // The range of the second byte; every later byte is 80..BF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (!inRange(at(1), low, high))
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!inRange(at(i), 0x80, 0xBF))
            return 0;
    return length;
}

// The code point of a well-formed sequence of length bytes.
char32_t decodeSequence(std::string_view bytes, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(bytes[i])); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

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

// The end of the path without its trailing slashes (a lone "/" kept).
std::size_t endWithoutSlashes(std::u16string_view path)
{
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == u'/')
        --end;
    return end;
}

} // namespace

std::u16string pathFromBytes(std::string_view bytes)
{
    std::u16string path;
    path.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes.substr(i));
        if (length == 0) {
            path += char16_t(escapeBase + static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            appendCodePoint(path, decodeSequence(bytes.substr(i), length));
            i += length;
        }
    }
    return path;
}

std::string pathToBytes(std::u16string_view path)
{
    std::string bytes;
    bytes.reserve(path.size() * 3);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (isHighSurrogate(c) && i + 1 < path.size() && isLowSurrogate(path[i + 1])) {
            appendUtf8(bytes, 0x10000 + (char32_t(c - 0xD800) << 10) + (path[i + 1] - 0xDC00));
            ++i;
        } else if (isEscape(c)) {
            bytes += char(c - escapeBase);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Never made by pathFromBytes; written as the replacement character.
            appendUtf8(bytes, 0xFFFD);
        } else {
            appendUtf8(bytes, c);
        }
    }
    return bytes;
}

std::u16string displayPath(std::u16string_view path)
{
    constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    std::u16string shown;
    shown.reserve(path.size());
    for (const char16_t unit : path) {
        const int byte = isEscape(unit) ? unit - escapeBase : unit < 0x20 || unit == 0x7F ? unit : -1;
        if (byte >= 0) {
            shown += u"\\x";
            shown += hexDigits[byte >> 4];
            shown += hexDigits[byte & 0xF];
        } else {
            shown += unit;
        }
    }
    return shown;
}

std::u16string folderOfPath(std::u16string_view path)
{
    const std::size_t end = endWithoutSlashes(path);
    const std::size_t slash = path.substr(0, end).rfind(u'/');
    if (slash == std::u16string_view::npos)
        return u".";
    std::size_t folderEnd = slash;
    while (folderEnd > 0 && path[folderEnd - 1] == u'/')
        --folderEnd;
    return folderEnd == 0 ? std::u16string(u"/") : std::u16string(path.substr(0, folderEnd));
}

std::u16string fileNameOfPath(std::u16string_view path)
{
    const std::u16string_view trimmed = path.substr(0, endWithoutSlashes(path));
    const std::size_t slash = trimmed.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::u16string joinPath(std::u16string_view folder, std::u16string_view name)
{
    if (folder.empty())
        return std::u16string(name);
    std::u16string joined(folder);
    if (folder.back() != u'/')
        joined += u'/';
    return joined.append(name);
}
