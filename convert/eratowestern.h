#pragma once

#include <caldata.h>

#include <QStringList>

// The first era whose key is text, or -1.
qsizetype findEraByKey(const TCalDataArray &table, QStringView text);
// Year n of the era as a Western year: "平成元年 → 1989年", "平成12年 → 2000年".
QString eraToWesternText(const TCalData &era, int n);
