#include "csvline.h"

#include <algorithm>

QString csvField(const QString &cell)
{
    const auto special = [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; };
    if (std::none_of(cell.begin(), cell.end(), special))
        return cell;
    QString quoted = cell;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString exportLine(
    const QString &year, const QString &wagou, const QString &wagouYomi, const ExportColumns &columns)
{
    if (columns.all)
        return year + u',' + wagou + u',' + wagouYomi;
    QString line;
    const auto append = [&line](const QString &field) {
        if (!line.isEmpty())
            line += u',';
        line += field;
    };
    if (columns.year)
        line = year;
    if (columns.wagou)
        append(wagou);
    if (columns.wagouYomi)
        append(wagouYomi);
    return line;
}
