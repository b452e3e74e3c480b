#pragma once

#include <caldata.h>

#include <QString>

// Western year y (negative before Christ) counted as a year of the era: 1 in its first year,
// 0 or less before it began, with no upper bound.
qint64 eraYearOf(const TCalData &era, qint64 y);

// The era in force in year y: walking up from the first era, the last one that began in y or
// earlier, an era that shares its first year with the one before it winning over that one;
// the walk stops at the first era that began later than y or earlier than its predecessor.
// A year before the second era gives 0; an empty table gives -1.
qsizetype currentEraIndex(const TCalDataArray &table, qint64 y);

// The listing's line for an era in which y is year e: "平成元年", "昭和64年", "3年後に令和元年".
QString eraListingLine(const TCalData &era, qint64 e);

// The listing's range around the current era c: up to before eras before it and after eras
// after it, within the table.
struct ListingRange {
    qsizetype first;
    qsizetype last; // below first when there is nothing to list
};
ListingRange listingRange(qsizetype eraCount, qsizetype current, int before, int after);
