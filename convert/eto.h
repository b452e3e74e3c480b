#pragma once

#include <cstdint>
#include <string>

// The 干支 (the sexagenary cycle's sign) of a Western year, with its reading:
// "己巳（つちのとみ）" for 1989. Years before Christ count as toYearScale counts them.
std::u16string etoText(std::int64_t westernYear);
