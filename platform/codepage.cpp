/*
 * Converts between QString and code page 932 bytes through Qt's converter, returning nothing on
 * any undecodable byte or unencodable character rather than substitutes. firstUnencodable tries
 * one character at a time, keeping a surrogate pair together, and returns empty when every
 * character encodes.
 */
#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage932 {

namespace {
constexpr const char *converterName = "windows-31j";
}

std::optional<QString> decode(QByteArrayView bytes)
{
    QStringDecoder decoder(converterName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // isValid is false when the converter name is unavailable.
    if (!decoder.isValid() || decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    QStringEncoder encoder(converterName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString firstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!encode(character))
            return character.toString();
        i += length;
    }
    return {};
}

} // namespace CodePage932
