#include "westernyear.h"

qint64 toYearScale(qint64 year)
{
    return year < 0 ? year + 1 : year;
}

QString westernYearText(qint64 scaledYear)
{
    if (scaledYear >= 1)
        return QStringLiteral("%1年").arg(scaledYear);
    return QStringLiteral("紀元前%1年").arg(1 - scaledYear);
}
