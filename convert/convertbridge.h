#pragma once

#include <optional>
#include <string_view>

// What the conversions take from platform/core, in standard types: the only place where the
// convert library reaches it, so that the library itself stays standard C++ (convertbridge.cpp
// converts).
namespace ConvertBridge {

// TryStrToInt and isUnfinishedNumber (spinfieldtext.h).
std::optional<int> tryStrToInt(std::u16string_view text);
bool isUnfinishedNumber(std::u16string_view text);

} // namespace ConvertBridge
