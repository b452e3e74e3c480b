// Raw bytes as the era data file, read by the program's own reader. Properties: the table has
// one entry per line, every line before a failing one is read into its entry exactly, and the
// error names the first line that cannot be read.

#include "require.h"

#include <eraline.h>
#include <eratable.h>
#include <exceptions.h>
#include <stringlist.h>
#include <sysutils.h>

#include <optional>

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

    TCalDataArray table;
    std::optional<QString> failure;
    try {
        readEraTable(lines, source, table);
    } catch (const Exception &e) {
        failure = e.Message();
    }
    require(table.size() == lines.Count());
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringList fields = splitEraLine(lines[i]);
        const auto year = fields.isEmpty() ? std::nullopt : TryStrToInt(fields[0]);
        if (fields.size() < 3 || !year) {
            require(failure && failure->contains(QStringLiteral("%1 の %2 行目").arg(source).arg(i + 1)));
            return 0;
        }
        require(table[i].Year == *year && table[i].Wagou == fields[1] && table[i].WagouYomi == fields[2]);
    }
    require(!failure);
    return 0;
}
