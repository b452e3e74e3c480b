#include "eratowestern.h"

#include "westernyear.h"

#include <eraentry.h>

qsizetype findEraByKey(const TCalDataArray &table, QStringView text)
{
    for (qsizetype i = 0; i < table.size(); ++i)
        if (isEraKey(table[i], text))
            return i;
    return -1;
}

QString eraToWesternText(const TCalData &era, int n)
{
    const QString western = westernYearText(toYearScale(era.Year) + qint64(n) - 1);
    if (n == 1)
        return QStringLiteral("%1元年 → %2").arg(era.Wagou, western);
    return QStringLiteral("%1%2年 → %3").arg(era.Wagou, QString::number(n), western);
}
