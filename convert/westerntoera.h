#pragma once

#include <caldata.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Western year y (negative before Christ) counted as a year of the era: 1 in its first year,
// 0 or less before it began, with no upper bound.
std::int64_t eraYearOf(const TCalData &era, std::int64_t y);

// The era in force in year y: walking up from the first era, the last one that began in y or
// earlier, an era that shares its first year with the one before it winning over that one;
// the walk stops at the first era that began later than y or earlier than its predecessor.
// A year before the second era gives 0; an empty table gives nothing.
std::optional<std::size_t> currentEraIndex(const TCalDataArray &table, std::int64_t y);

// The listing's line for an era in which y is year e: "平成元年", "昭和64年", "3年後に令和元年".
std::u16string eraListingLine(const TCalData &era, std::int64_t e);

// The listing's range around the current era: up to before eras before it and after eras
// after it, within the table.
struct ListingRange {
    std::size_t first;
    std::size_t count; // 0 when there is nothing to list
};
ListingRange listingRange(std::size_t eraCount, std::size_t current, int before, int after);
