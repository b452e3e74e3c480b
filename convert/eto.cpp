#include "eto.h"

#include "westernyear.h"

#include <calendar.h>

std::u16string etoText(std::int64_t westernYear)
{
    // One rule for the year's sign, the date core's.
    return sexagenaryText(yearSexagenary(toYearScale(westernYear)));
}
