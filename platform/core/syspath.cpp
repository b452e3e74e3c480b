#include "syspath.h"

#include "ustring.h"

#include <cstddef>

namespace {

#ifndef _WIN32
// The lone surrogates that stand for the bytes 0x80..0xFF.
constexpr char16_t escapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}
#endif

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

#ifdef _WIN32
// Windows takes either slash, and writes the backslash.
constexpr char16_t separator = u'\\';

bool isSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// Whether the path starts with a drive's root, "C:\".
bool hasDriveRoot(std::u16string_view path)
{
    return path.size() >= 3 && path[1] == u':' && isSeparator(path[2]);
}

// How much of the path its trailing slashes may not take away: a drive's root, or a lone slash.
std::size_t rootLength(std::u16string_view path)
{
    return hasDriveRoot(path) ? 3 : 1;
}
#else
constexpr char16_t separator = u'/';

bool isSeparator(char16_t c)
{
    return c == u'/';
}

std::size_t rootLength(std::u16string_view)
{
    return 1;
}
#endif

// The end of the path without its trailing slashes (the root kept).
std::size_t endWithoutSlashes(std::u16string_view path)
{
    std::size_t end = path.size();
    while (end > rootLength(path) && isSeparator(path[end - 1]))
        --end;
    return end;
}

// The last slash in the path, or npos.
std::size_t lastSeparator(std::u16string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1]))
            return i - 1;
    return std::u16string_view::npos;
}

} // namespace

#ifdef _WIN32
// A Windows path is UTF-16 itself: its bytes serve only to show it, as UTF-8.
std::u16string pathFromBytes(std::string_view bytes)
{
    std::u16string path;
    path.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto sequence = utf8SequenceAt(bytes.substr(i));
        appendCodePoint(path, sequence ? sequence->codePoint : 0xFFFD);
        i += sequence ? sequence->length : 1;
    }
    return path;
}

std::string pathToBytes(std::u16string_view path)
{
    return toUtf8(path);
}
#else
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

#endif

std::u16string displayPath(std::u16string_view path)
{
    constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    const auto appendHex
        = [&](std::u16string &shown, std::u16string_view prefix, unsigned value, int digits) {
              shown += prefix;
              for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
                  shown += hexDigits[(value >> shift) & 0xF];
          };
    std::u16string shown;
    shown.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i];
#ifdef _WIN32
        // A Windows name may hold a surrogate without its pair, which no font shows.
        const bool paired = isHighSurrogate(unit) ? i + 1 < path.size() && isLowSurrogate(path[i + 1])
                                                  : i > 0 && isHighSurrogate(path[i - 1]);
        if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            if (paired)
                shown += unit;
            else
                appendHex(shown, u"\\u", unit, 4);
            continue;
        }
        const bool escaped = unit < 0x20 || unit == 0x7F;
        const unsigned byte = unit;
#else
        const bool escaped = isEscape(unit) || unit < 0x20 || unit == 0x7F;
        const unsigned byte = isEscape(unit) ? unit - escapeBase : unit;
#endif
        if (escaped)
            appendHex(shown, u"\\x", byte, 2);
        else
            shown += unit;
    }
    return shown;
}

std::u16string folderOfPath(std::u16string_view path)
{
    const std::size_t end = endWithoutSlashes(path);
    const std::size_t slash = lastSeparator(path.substr(0, end));
    if (slash == std::u16string_view::npos)
        return u".";
    std::size_t folderEnd = slash;
    while (folderEnd > 0 && isSeparator(path[folderEnd - 1]))
        --folderEnd;
    // The folder of "/x" is "/", and on Windows that of "C:\x" is "C:\", not "C:" (which names
    // the drive's current folder).
    if (folderEnd < rootLength(path))
        return std::u16string(path.substr(0, rootLength(path)));
    return std::u16string(path.substr(0, folderEnd));
}

std::u16string fileNameOfPath(std::u16string_view path)
{
    const std::u16string_view trimmed = path.substr(0, endWithoutSlashes(path));
    const std::size_t slash = lastSeparator(trimmed);
    return std::u16string(slash == std::u16string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::u16string joinPath(std::u16string_view folder, std::u16string_view name)
{
    if (folder.empty())
        return std::u16string(name);
    std::u16string joined(folder);
    if (!isSeparator(folder.back()))
        joined += separator;
    return joined.append(name);
}
