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
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString source = QStringLiteral("JapCalData.dat");
    TStringList lines;
    QString text;
    try {
        lines.LoadFromBytes(bytes, source.toStdU16String());
        text = QStringView(decodeText(bytes, source.toStdU16String())).toString();
    } catch (const EEncodingError &e) {
        const QString message = QStringView(e.Message()).toString();
        require(message.contains(source) && message.contains(QStringLiteral(" 行目")));
        return 0;
    }
    require(std::size_t(lines.Count()) == splitTextLines(bytes).size());

    TCalDataArray table;
    std::optional<QString> failure;
    try {
        readEraTable(text, source, table);
    } catch (const Exception &e) {
        failure = QStringView(e.Message()).toString();
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringList fields = splitEraLine(QStringView(lines[i]).toString());
        const auto year = fields.isEmpty() ? std::nullopt : TryStrToInt(fields[0].toStdU16String());
        if (fields.size() < 3 || !year) {
            require(failure && failure->contains(QStringLiteral("%1 の %2 行目").arg(source).arg(i + 1)));
            require(table.size() == i + 1);
            return 0;
        }
        require(table.size() > i);
        require(table[i].Year == *year && table[i].Wagou == fields[1] && table[i].WagouYomi == fields[2]);
    }
    require(!failure && table.size() == lines.Count());
    return 0;
}
