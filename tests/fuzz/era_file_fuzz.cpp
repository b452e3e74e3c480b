// Raw bytes as the era data file, read by the program's own reader. Properties: the table has
// one entry per line up to the first that cannot be read, every line before it is read into its
// entry exactly, and the error names that line.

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
    QString text;
    try {
        lines.LoadFromBytes(bytes, source);
        text = decodeText(bytes, source);
    } catch (const EEncodingError &e) {
        require(e.Message().contains(source) && e.Message().contains(QStringLiteral(" 行目")));
        return 0;
    }
    require(lines.Count() == splitTextLines(bytes).size());

    TCalDataArray table;
    std::optional<QString> failure;
    try {
        readEraTable(text.toStdU16String(), source.toStdU16String(), table);
    } catch (const Exception &e) {
        failure = e.Message();
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const std::vector<std::u16string> fields = splitEraLine(lines[i].toStdU16String());
        const auto year = fields.empty() ? std::nullopt : TryStrToInt(QStringView(fields[0]));
        if (fields.size() < 3 || !year) {
            require(failure && failure->contains(QStringLiteral("%1 の %2 行目").arg(source).arg(i + 1)));
            require(table.size() == std::size_t(i) + 1);
            return 0;
        }
        require(table.size() > std::size_t(i));
        require(table[i].Year == *year && table[i].Wagou == fields[1] && table[i].WagouYomi == fields[2]);
    }
    require(!failure && table.size() == std::size_t(lines.Count()));
    return 0;
}
