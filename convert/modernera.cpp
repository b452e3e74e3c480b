#include "modernera.h"

int modernEraOffset(int index)
{
    return index >= 0 && index < int(modernEras.size()) ? modernEras[index].offset : 0;
}

QString modernEraToWesternText(int n, int offset)
{
    return QStringLiteral("%1年").arg(qint64(n) + offset);
}

QString westernToModernEraText(int y, int offset)
{
    const qint64 k = qint64(y) - offset;
    if (k == 1)
        return QStringLiteral("元年");
    if (k < 1)
        return QStringLiteral("--------");
    return QStringLiteral("%1年").arg(k);
}
