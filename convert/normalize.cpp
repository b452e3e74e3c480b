#include "normalize.h"

#include <sysutils.h>

std::optional<int> normalizedFieldValue(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return TryStrToInt(text).value_or(1);
}
