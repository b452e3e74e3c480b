#include "currentyear.h"

#include <QDate>

namespace {

std::optional<int> yearOverride;

} // namespace

int CurrentYear()
{
    return yearOverride.value_or(QDate::currentDate().year());
}

void overrideCurrentYear(std::optional<int> year)
{
    yearOverride = year;
}
