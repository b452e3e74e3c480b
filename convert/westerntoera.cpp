#include "westerntoera.h"

#include "westernyear.h"

#include <algorithm>

qint64 eraYearOf(const TCalData &era, qint64 y)
{
    return toYearScale(y) - toYearScale(era.Year) + 1;
}

qsizetype currentEraIndex(const TCalDataArray &table, qint64 y)
{
    if (table.isEmpty())
        return -1;
    qint64 best = eraYearOf(table[0], y);
    for (qsizetype k = 1; k < table.size(); ++k) {
        const qint64 e = eraYearOf(table[k], y);
        if (e > best || e <= 0)
            return k - 1;
        best = e;
    }
    return table.size() - 1;
}

QString eraListingLine(const TCalData &era, qint64 e)
{
    if (e == 1)
        return QStringLiteral("%1元年").arg(era.Wagou);
    if (e <= 0)
        return QStringLiteral("%1年後に%2元年").arg(QString::number(1 - e), era.Wagou);
    return QStringLiteral("%1%2年").arg(era.Wagou, QString::number(e));
}

ListingRange listingRange(qsizetype eraCount, qsizetype current, int before, int after)
{
    return {std::max<qsizetype>(0, current - before), std::min<qsizetype>(eraCount - 1, current + after)};
}
