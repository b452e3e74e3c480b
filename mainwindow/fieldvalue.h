#pragma once

#include <optional>

class TSpinEdit;

// The number that a year, month, day or range field stands for, its text given its normal
// decimal form (normalizedFieldValue); nothing for an empty field or a sign alone.
std::optional<int> normalizeField(TSpinEdit *field);
