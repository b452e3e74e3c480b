#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <utility>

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

} // namespace

std::optional<QString> decode(QByteArrayView bytes)
{
    return convert<QString>(decoderSlot, bytes);
}

std::optional<QByteArray> encode(QStringView text)
{
    const auto twin
        = std::find_if(text.begin(), text.end(), [](QChar c) { return windowsTwin(c).has_value(); });
    if (twin == text.end())
        return convert<QByteArray>(encoderSlot, text);
    QString windows = text.toString();
    for (QChar &c : windows)
        c = windowsTwin(c).value_or(c.unicode());
    return convert<QByteArray>(encoderSlot, windows);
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
