#include "normalize.h"

#include "convertbridge.h"

std::optional<int> normalizedFieldValue(std::u16string_view text)
{
    if (text.empty() || ConvertBridge::isUnfinishedNumber(text))
        return std::nullopt;
    return ConvertBridge::tryStrToInt(text).value_or(1);
}
