#include "codepage.h"

#include <QString>

#include "cp932codec.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace CodePage932 {

namespace {

std::optional<QByteArray> toBytes(QStringView text)
{
    const std::u16string_view view(text.utf16(), std::size_t(text.size()));
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const auto length = Cp932Codec::encodeInto(view, bytes.data());
    if (!length)
        return std::nullopt;
    bytes.truncate(qsizetype(*length));
    return bytes;
}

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

std::optional<char16_t> windowsTwin(QChar c)
{
    for (const auto &[twin, windows] : windowsTwins)
        if (c == twin)
            return windows;
    return std::nullopt;
}

// As written, with the Windows twins: no composing.
std::optional<QByteArray> encodeAsWritten(QStringView text)
{
    const auto twin
        = std::find_if(text.begin(), text.end(), [](QChar c) { return windowsTwin(c).has_value(); });
    if (twin == text.end())
        return toBytes(text);
    QString windows = text.toString();
    for (QChar &c : windows)
        c = windowsTwin(c).value_or(c.unicode());
    return toBytes(windows);
}

qsizetype characterLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

char32_t codePoint(QStringView character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                 : character[0].unicode();
}

// Each character with the combining marks after it is composed where it cannot be written as it
// stands. The rest stays as written: composing all would also replace characters that code page
// 932 holds by others that it does not (Å U+212B by U+00C5) or by other bytes (the compatibility
// ideographs).
QString composed(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype base = characterLength(text, start);
        qsizetype end = start + base;
        while (end < text.size()) {
            const char32_t mark = codePoint(text.sliced(end, characterLength(text, end)));
            if (QChar::combiningClass(mark) == 0 && !QChar::isMark(mark))
                break;
            end += characterLength(text, end);
        }
        const QStringView cluster = text.sliced(start, end - start);
        if (end - start > base && !encodeAsWritten(cluster))
            result += cluster.toString().normalized(QString::NormalizationForm_C);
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

std::optional<std::string> encode(std::u16string_view view)
{
    const QStringView text(view);
    const auto toStd = [](const std::optional<QByteArray> &bytes) -> std::optional<std::string> {
        if (!bytes)
            return std::nullopt;
        return bytes->toStdString();
    };
    if (auto bytes = encodeAsWritten(text))
        return toStd(bytes);
    const QString composedText = composed(text);
    if (composedText == text)
        return std::nullopt;
    return toStd(encodeAsWritten(composedText));
}

std::u16string firstUnencodable(std::u16string_view view)
{
    const QStringView text(view);
    if (encode(view))
        return {};
    const QString composedText = composed(text);
    for (qsizetype i = 0; i < composedText.size();) {
        const qsizetype length = characterLength(composedText, i);
        const QStringView character = QStringView(composedText).sliced(i, length);
        if (!encodeAsWritten(character))
            return character.toString().toStdU16String();
        i += length;
    }
    return {};
}

std::u16string shownCharacter(std::u16string_view view)
{
    const QStringView character(view);
    if (character.isEmpty())
        return {};
    const char32_t c = codePoint(character);
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper().toStdU16String();
    default:
        return std::u16string(view);
    }
}

} // namespace CodePage932
