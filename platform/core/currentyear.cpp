#include "currentyear.h"

#include "system.h"

namespace {

std::optional<int> yearOverride;

} // namespace

int CurrentYear()
{
    return yearOverride.value_or(systemYear());
}

void overrideCurrentYear(std::optional<int> year)
{
    yearOverride = year;
}
