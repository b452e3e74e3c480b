#include "yearcell.h"

using namespace Qt::StringLiterals;

QString yearCellText(int year)
{
    return QString::number(year) + u"年"_s;
}

QString withYearSuffix(const QString &cell)
{
    return cell.contains(u'年') ? cell : cell + u'年';
}

QString withoutYearSuffix(const QString &cell)
{
    const qsizetype at = cell.indexOf(u'年');
    return at < 0 ? cell : cell.first(at);
}
