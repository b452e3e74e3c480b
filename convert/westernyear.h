#pragma once

#include <cstdint>
#include <string>

// Counting across the start of the Western calendar. Years before Christ are written as
// negative numbers with no year 0 (-1 is 紀元前1年, the year before 西暦1年); a 0 is taken as
// 紀元前1年 too. Counts are made on a scale that has a year 0 (紀元前1年 is 0, 紀元前2年 is -1).
std::int64_t toYearScale(std::int64_t year);
// A year of that scale as shown: "2000年", or "紀元前660年" for the years before 西暦1年.
std::u16string westernYearText(std::int64_t scaledYear);
