#include "eratable.h"

#include "eraentry.h"
#include "eraline.h"

void appendEraFields(TStringList &fields, const QString &line)
{
    for (const QString &field : splitEraLine(line))
        fields.Add(field);
}

void readEraTable(
    const TStringList &lines, const QString &path, TCalDataArray &table, const EraLineSplitter &split)
{
    table = TCalDataArray(lines.Count());
    TStringList fields;
    for (int i = 0; i < lines.Count(); ++i) {
        fields.Clear();
        split(fields, lines[i]);
        readEraEntry(fields, table[i], {path, i + 1, lines[i]});
    }
}
