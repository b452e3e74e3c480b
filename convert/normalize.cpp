#include "normalize.h"

#include <spinfieldtext.h>
#include <sysutils.h>

std::optional<int> normalizedFieldValue(const QString &text)
{
    if (text.isEmpty() || isUnfinishedNumber(text.toStdU16String()))
        return std::nullopt;
    return TryStrToInt(text.toStdU16String()).value_or(1);
}
