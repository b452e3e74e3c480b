/*
 * Parses decimal integers by the strict rule that sysutils.h states, and StrToInt turns
 * TryStrToInt's empty result into an exception.
 */
#include "sysutils.h"

#include "exceptions.h"
#include "ustring.h"

#include <limits>

std::optional<int> TryStrToInt(std::u16string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits too.
    constexpr int min = std::numeric_limits<int>::min();
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // The overflow check comes before multiplying. For "-2147483648" the last digit 8 meets
        // value -214748364, and (min + 8) / 10 is -214748364, so it fits; a 9 there would give a
        // bound of -214748363 and be rejected.
        if (value < (min + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // "+2147483648" accumulates to min, whose negation does not fit.
        if (value == min)
            return std::nullopt;
        value = -value;
    }
    return value;
}

int StrToInt(std::u16string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(formatText(u"「%1」は有効な整数ではありません。", {text}));
}
