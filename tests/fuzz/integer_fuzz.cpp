// Arbitrary text as a year or range field. Properties: the strict integer rule agrees with an
// independent reading; a normalised field always holds the decimal text of a 32-bit integer, and
// only an empty field or a sign alone stands for nothing; what an input method commits reaches
// the field as ASCII digits and signs in place, less at most one 年 at the end.

#include "require.h"

#include <normalize.h>
#include <spinfieldtext.h>
#include <sysutils.h>
#include <ustring.h>

#include <charconv>
#include <limits>

namespace {

// Sign and ASCII digits only, read in 64 bits, then checked against the 32-bit range.
std::optional<int> reference(std::u16string_view text)
{
    std::string latin;
    for (char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        latin += char(c);
    }
    if (latin.empty())
        return std::nullopt;
    std::size_t digits = latin[0] == '+' || latin[0] == '-' ? 1 : 0;
    if (digits == latin.size())
        return std::nullopt;
    for (std::size_t i = digits; i < latin.size(); ++i)
        if (latin[i] < '0' || latin[i] > '9')
            return std::nullopt;
    long long value = 0;
    const char *first = latin.data() + (latin[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, latin.data() + latin.size(), value);
    if (error != std::errc() || end != latin.data() + latin.size() || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bytes that are not UTF-8 read as Latin-1, so that every input is some text.
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::u16string text = fromUtf8(bytes).value_or(std::u16string(bytes.begin(), bytes.end()));
    require(TryStrToInt(text) == reference(text));

    const std::u16string mapped = spinFieldInput(text);
    const bool signAlone = text.size() == 1 && (mapped == u"-" || mapped == u"+");
    const auto normalized = normalizedFieldValue(text);
    require(normalized.has_value() == !(text.empty() || signAlone));
    if (normalized) {
        const std::u16string written = decimalText(*normalized);
        require(TryStrToInt(written) == normalized);
        require(normalizedFieldValue(written) == normalized);
    }

    const bool yearDropped = mapped.size() + 1 == text.size();
    require(mapped.size() == text.size() || (yearDropped && text.back() == u'年'));
    if (yearDropped)
        require(!mapped.empty() && mapped.back() >= u'0' && mapped.back() <= u'9');
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        if (text[i] >= u'０' && text[i] <= u'９')
            require(mapped[i] >= u'0' && mapped[i] <= u'9' && isSpinFieldCharacter(mapped[i]));
        else if (std::u16string_view(u"ーｰ−‐‑－").find(text[i]) != std::u16string_view::npos)
            require(mapped[i] == u'-');
        else if (text[i] != u'＋')
            require(mapped[i] == text[i]);
    }
    return 0;
}
