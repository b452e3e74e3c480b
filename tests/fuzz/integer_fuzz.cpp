// Arbitrary text as a year or range field. Properties: the strict integer rule agrees with an
// independent reading; a normalised field always holds the decimal text of a 32-bit integer, and
// only an empty field or a sign alone stands for nothing; what an input method commits reaches
// the field as ASCII digits and signs in place, less at most one 年 at the end.

#include "require.h"

#include <normalize.h>
#include <spinfieldtext.h>
#include <sysutils.h>

#include <charconv>
#include <limits>

namespace {

// Sign and ASCII digits only, read in 64 bits, then checked against the 32-bit range.
std::optional<int> reference(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    if (latin.size() != text.size() || latin.isEmpty())
        return std::nullopt;
    qsizetype digits = latin[0] == '+' || latin[0] == '-' ? 1 : 0;
    if (digits == latin.size())
        return std::nullopt;
    for (qsizetype i = digits; i < latin.size(); ++i)
        if (latin[i] < '0' || latin[i] > '9')
            return std::nullopt;
    long long value = 0;
    const char *first = latin.constData() + (latin[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, latin.constData() + latin.size(), value);
    if (error != std::errc() || end != latin.constData() + latin.size()
        || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    require(TryStrToInt(text.toStdU16String()) == reference(text));

    const QString mapped = QStringView(spinFieldInput(text.toStdU16String())).toString();
    const bool signAlone = text.size() == 1 && (mapped == u"-" || mapped == u"+");
    const auto normalized = normalizedFieldValue(text);
    require(normalized.has_value() == !(text.isEmpty() || signAlone));
    if (normalized) {
        const QString written = QString::number(*normalized);
        require(TryStrToInt(written.toStdU16String()) == normalized);
        require(normalizedFieldValue(written) == normalized);
    }

    const bool yearDropped = mapped.size() == text.size() - 1;
    require(mapped.size() == text.size() || (yearDropped && text.endsWith(u'年')));
    if (yearDropped)
        require(!mapped.isEmpty() && mapped.back() >= u'0' && mapped.back() <= u'9');
    for (qsizetype i = 0; i < mapped.size(); ++i) {
        if (text[i] >= u'０' && text[i] <= u'９')
            require(mapped[i] >= u'0' && mapped[i] <= u'9' && isSpinFieldCharacter(mapped[i].unicode()));
        else if (QStringView(u"ーｰ−‐‑－").contains(text[i]))
            require(mapped[i] == u'-');
        else if (text[i] != u'＋')
            require(mapped[i] == text[i]);
    }
    return 0;
}
