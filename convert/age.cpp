#include "age.h"

#include "westernyear.h"

QString ageText(qint64 birthYear, qint64 currentYear)
{
    const qint64 age = toYearScale(currentYear) - toYearScale(birthYear);
    if (age < 0 || age > 150)
        return QStringLiteral("--------");
    if (age == 0)
        return QStringLiteral("満0歳・数え1歳");
    return QStringLiteral("満%1歳（誕生日前は%2歳）・数え%3歳").arg(age).arg(age - 1).arg(age + 1);
}
