#pragma once

#include <QString>

// The grid's year cells: the year as the era table gives it, followed by "年".
QString yearCellText(int year);
// A cell with "年" appended when it has none.
QString withYearSuffix(const QString &cell);
// A cell cut before its first "年", and all that follows it.
QString withoutYearSuffix(const QString &cell);
