#pragma once

#include <cstdint>
#include <string>

// The age in the current year of someone born in a Western year:
// "満37歳（誕生日前は36歳）・数え38歳", "満0歳・数え1歳" in the year of birth, and "--------" for a
// year of birth after the current year or more than 150 years before it. Years before Christ
// count as toYearScale counts them.
std::u16string ageText(std::int64_t birthYear, std::int64_t currentYear);
