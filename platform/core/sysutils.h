#pragma once

#include <QString>
#include <optional>

// The strict integer rule used everywhere: an optional '+' or '-' followed by one or more ASCII
// digits, nothing else (no spaces, no hex), within the 32-bit signed range.
std::optional<int> TryStrToInt(QStringView text);

// As TryStrToInt, but a text that is not an integer raises EConvertError naming it.
int StrToInt(const QString &text);
