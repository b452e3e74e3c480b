#pragma once

#include <caldata.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The first era whose key is text, or nothing.
std::optional<std::size_t> findEraByKey(const TCalDataArray &table, std::u16string_view text);
// Year n of the era as a Western year: "平成元年 → 1989年", "平成12年 → 2000年".
std::u16string eraToWesternText(const TCalData &era, int n);
