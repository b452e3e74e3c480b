#pragma once

#include <optional>
#include <string>
#include <string_view>

class TSpinEdit;

// The number that a year, month, day or range field stands for, its text given its normal
// decimal form (normalizedFieldValue); nothing for an empty field or a sign alone.
std::optional<int> normalizeField(TSpinEdit *field);

// The error of a value outside the field's bounds, naming what the field holds and the value
// ("年「1234567」は範囲外です: 1から999999までです。"); empty within them. A field keeps a value out
// of its bounds as typed: the window shows this instead of a result.
std::u16string rangeError(const TSpinEdit &field, int value, std::u16string_view what);
