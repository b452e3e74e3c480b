#include "normalize.h"

#include <spinfieldtext.h>
#include <sysutils.h>

std::optional<int> normalizedFieldValue(const QString &text)
{
    if (text.isEmpty() || isUnfinishedNumber(text))
        return std::nullopt;
    return TryStrToInt(text).value_or(1);
}
