#include "eratable.h"

#include "eraentry.h"
#include "eraline.h"

#include <exceptions.h>
#include <new>
#include <syspath.h>

namespace {

EFOpenError outOfMemory(const QString &path, int lineNumber)
{
    const QString file = QStringView(displayPath(path.toStdU16String())).toString();
    return EFOpenError(
        (lineNumber > 0 ? QStringLiteral("ファイル %1 を読めません: メモリーが足りません (%2 行目)。")
                              .arg(file)
                              .arg(lineNumber)
                        : QStringLiteral("ファイル %1 を読めません: メモリーが足りません。").arg(file))
            .toStdU16String());
}

} // namespace

void appendEraFields(TStringList &fields, const QString &line)
{
    for (const QString &field : splitEraLine(line))
        fields.Add(field.toStdU16String());
}

void readEraTable(QStringView text, const QString &path, TCalDataArray &table, const EraLineSplitter &split)
{
    table.clear();
    int lineNumber = 0;
    try {
        TStringList fields;
        TTextLines lines(std::u16string_view(text.utf16(), std::size_t(text.size())));
        while (const auto line = lines.next()) {
            ++lineNumber;
            const QString lineText = QStringView(*line).toString();
            fields.Clear();
            split(fields, lineText);
            table.append(TCalData());
            readEraEntry(fields, table.back(), {path, lineNumber, lineText});
        }
    } catch (const std::bad_alloc &) {
        // What was read goes, so that the program can go on with its memory back.
        table = TCalDataArray();
        throw outOfMemory(path, lineNumber);
    }
}

void loadEraTable(const QString &path, TCalDataArray &table, const EraLineSplitter &split)
{
    table.clear();
    QString text;
    try {
        text = QStringView(readTextFile(path.toStdU16String())).toString();
    } catch (const std::bad_alloc &) {
        throw outOfMemory(path, 0);
    }
    readEraTable(text, path, table, split);
}
