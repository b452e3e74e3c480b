#pragma once

#include <optional>
#include <string_view>

// The value a year or range field stands for: nothing for an empty text or a sign alone (a
// number still being typed), otherwise the text's integer value, or 1 when it is not an
// integer. The field is then given its decimal text.
std::optional<int> normalizedFieldValue(std::u16string_view text);
