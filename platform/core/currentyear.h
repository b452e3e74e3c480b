#pragma once

#include <optional>

// The current calendar year by the system clock, in local time.
int CurrentYear();

// Test seam: the year that CurrentYear gives; no year restores the clock.
void overrideCurrentYear(std::optional<int> year);
