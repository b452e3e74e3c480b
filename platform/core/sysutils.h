#pragma once

#include <optional>
#include <string_view>

// The strict integer rule used everywhere: an optional '+' or '-' followed by one or more ASCII
// digits, nothing else (no spaces, no hex), within the 32-bit signed range.
std::optional<int> TryStrToInt(std::u16string_view text);

// As TryStrToInt, but a text that is not an integer raises EConvertError naming it.
int StrToInt(std::u16string_view text);
