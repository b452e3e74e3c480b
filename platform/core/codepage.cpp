#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage932 {

namespace {

constexpr const char *converterName = "windows-31j";

// Opening an ICU converter costs far more than a short conversion, so each direction keeps
// one (the program converts on one thread). A converter that met an error keeps reporting
// it, so it is dropped then and the next conversion opens a new one.
std::optional<QStringDecoder> decoderSlot;
std::optional<QStringEncoder> encoderSlot;

template <class Converter> Converter &converter(std::optional<Converter> &slot)
{
    if (!slot)
        slot.emplace(converterName, QStringConverter::Flag::Stateless);
    return *slot;
}

template <class Output, class Converter, class Input>
std::optional<Output> convert(std::optional<Converter> &slot, Input input)
{
    Converter &c = converter(slot);
    Output output = c(input);
    if (!c.isValid() || c.hasError()) {
        slot.reset();
        return std::nullopt;
    }
    return output;
}

} // namespace

std::optional<QString> decode(QByteArrayView bytes)
{
    return convert<QString>(decoderSlot, bytes);
}

std::optional<QByteArray> encode(QStringView text)
{
    return convert<QByteArray>(encoderSlot, text);
}

QString firstUnencodable(QStringView text)
{
    if (encode(text))
        return {};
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
