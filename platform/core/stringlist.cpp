#include "stringlist.h"

#include "codepage.h"
#include "exceptions.h"
#include "filereader.h"
#include "filewriter.h"
#include "syspath.h"
#include "ustring.h"

#include <utility>

const std::u16string &TStringList::operator[](int i) const
{
    if (i < 0 || std::size_t(i) >= m_lines.size())
        throw listIndexError(i);
    return m_lines[std::size_t(i)];
}

namespace {

// Where the line that begins at from ends, and where the next one begins; a line end at the very
// end adds no line. Units compare as UTF-16, which bytes and char16_t alike do.
template <class Text> std::optional<std::pair<std::size_t, std::size_t>> lineAt(Text text, std::size_t from)
{
    if (from >= text.size())
        return std::nullopt;
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return std::pair(i, i + 2);
        if (c == u'\r' || c == u'\n')
            return std::pair(i, i + 1);
    }
    return std::pair(text.size(), text.size());
}

// The text before the first zero byte.
std::string_view beforeZero(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace

std::optional<std::u16string_view> TTextLines::next()
{
    const auto line = lineAt(m_text, m_next);
    if (!line)
        return std::nullopt;
    const std::u16string_view text = m_text.substr(m_next, line->first - m_next);
    m_next = line->second;
    return text;
}

std::vector<std::string> splitTextLines(std::string_view bytes)
{
    const std::string_view text = beforeZero(bytes);
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (const auto line = lineAt(text, from)) {
        lines.emplace_back(text.substr(from, line->first - from));
        from = line->second;
    }
    return lines;
}

std::u16string decodeText(std::string_view bytes, std::u16string_view source)
{
    // Line ends and the zero byte never occur inside a code page 932 character, so the whole
    // text converts at once; only a failure needs the lines one by one, to name the bad one.
    auto text = CodePage932::decode(beforeZero(bytes));
    if (text)
        return std::move(*text);
    const std::vector<std::string> rawLines = splitTextLines(bytes);
    std::size_t bad = 0;
    while (bad + 1 < rawLines.size() && CodePage932::decode(rawLines[bad]))
        ++bad;
    throw EEncodingError(
        formatText(u"ファイル %1 の %2 行目に、シフトJIS (コードページ 932) として読めないバイトがあります。",
            {displayPath(source), decimalText(std::int64_t(bad + 1))}));
}

std::u16string readTextFile(std::u16string_view path, std::int64_t maxSize)
{
    return decodeText(readRegularFile(path, maxSize, u"ファイル"), path);
}

void TStringList::LoadFromFile(std::u16string_view path)
{
    LoadFromBytes(readRegularFile(path, MaxFileSize, u"ファイル"), path);
}

void TStringList::LoadFromBytes(std::string_view bytes, std::u16string_view path)
{
    const std::u16string text = decodeText(bytes, path);
    std::vector<std::u16string> lines;
    TTextLines cut(text);
    while (const auto line = cut.next())
        lines.emplace_back(*line);
    m_lines = std::move(lines);
}

void TStringList::SaveToFile(std::u16string_view path) const
{
    std::string bytes;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto encoded = CodePage932::encode(m_lines[i]);
        if (!encoded)
            throw EEncodingError(formatText(u"ファイル %1 に書き込めません: %2 行目の「%3」はシフトJIS "
                                            u"(コードページ 932) で書けない文字です。",
                {displayPath(path), decimalText(std::int64_t(i + 1)),
                    CodePage932::shownCharacter(CodePage932::firstUnencodable(m_lines[i]))}));
        bytes += *encoded;
        bytes += "\r\n";
    }
    replaceFileContents(path, bytes, u"ファイル");
}
