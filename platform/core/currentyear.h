#pragma once

#include <optional>

// The current calendar year by the system clock, in local time.
int CurrentYear();

// Today's date by the system clock, in local time (Gregorian).
struct TToday {
    int year = 0;
    int month = 1;
    int day = 1;
    friend bool operator==(const TToday &, const TToday &) = default;
};
TToday Today();

// Test seams: the year that CurrentYear gives and the date that Today gives; nothing restores
// the clock.
void overrideCurrentYear(std::optional<int> year);
void overrideToday(std::optional<TToday> today);
