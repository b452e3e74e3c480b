// Raw bytes as the era data file, read by the program's own reader. Properties: the table has
// one entry per line up to the first that cannot be read, every line before it is read into its
// entry exactly, and the error names that line.

#include "require.h"

#include <eraline.h>
#include <eratable.h>
#include <exceptions.h>
#include <stringlist.h>
#include <sysutils.h>
#include <ustring.h>

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::u16string source = u"JapCalData.dat";
    TStringList lines;
    std::u16string text;
    try {
        lines.LoadFromBytes(bytes, source);
        text = decodeText(bytes, source);
    } catch (const EEncodingError &e) {
        require(e.Message().find(source) != std::u16string::npos
            && e.Message().find(u" 行目") != std::u16string::npos);
        return 0;
    }
    require(std::size_t(lines.Count()) == splitTextLines(bytes).size());

    TCalDataArray table;
    std::optional<std::u16string> failure;
    try {
        readEraTable(text, source, table);
    } catch (const Exception &e) {
        failure = e.Message();
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const std::vector<std::u16string> fields = splitEraLine(lines[i]);
        const auto year = fields.empty() ? std::nullopt : TryStrToInt(fields[0]);
        if (fields.size() < 3 || !year) {
            const std::u16string where = formatText(u"%1 の %2 行目", {source, decimalText(i + 1)});
            require(failure && failure->find(where) != std::u16string::npos);
            require(table.size() == std::size_t(i) + 1);
            return 0;
        }
        require(table.size() > std::size_t(i));
        require(table[i].Year == *year && table[i].Wagou == fields[1] && table[i].WagouYomi == fields[2]);
    }
    require(!failure && table.size() == std::size_t(lines.Count()));
    return 0;
}
