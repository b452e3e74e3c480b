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
        if (const auto sequence = utf8SequenceAt(bytes.substr(i))) {
            appendCodePoint(path, sequence->codePoint);
            i += sequence->length;
        } else {
            path += char16_t(escapeBase + static_cast<unsigned char>(bytes[i]));
            ++i;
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
