// Raw bytes as the era data file, read as the main window reads it. Properties: the table has
// one entry per line, and every error names the line that caused it.

#include "require.h"

#include <eraentry.h>
#include <eraline.h>
#include <exceptions.h>
#include <stringlist.h>
#include <sysutils.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString source = QStringLiteral("JapCalData.dat");
    TStringList lines;
    try {
        lines.LoadFromBytes(bytes, source);
    } catch (const EEncodingError &e) {
        require(e.Message().contains(source) && e.Message().contains(QStringLiteral(" 行目")));
        return 0;
    }
    require(lines.Count() == splitTextLines(bytes).size());
    TCalDataArray table(lines.Count());
    TStringList fields;
    for (int i = 0; i < lines.Count(); ++i) {
        fields.Clear();
        for (const QString &field : splitEraLine(lines[i]))
            fields.Add(field);
        try {
            readEraEntry(fields, table[i], {source, i + 1, lines[i]});
        } catch (const Exception &e) {
            require(e.Message().contains(QStringLiteral("%1 の %2 行目").arg(source).arg(i + 1)));
            require(table.size() == lines.Count());
            return 0;
        }
        require(fields.Count() >= 3 && table[i].Year == StrToInt(fields[0]) && table[i].Wagou == fields[1]
            && table[i].WagouYomi == fields[2]);
    }
    return 0;
}
