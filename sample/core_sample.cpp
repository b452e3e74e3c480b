// A program of the core alone, with no toolkit: reads an era data file and prints, for each
// Western year given (several by default), the era in force and the year in it, the 干支, and
// the year back in the Western calendar from the era, in UTF-8.
//
//     core_sample [ERA-DATA-FILE [YEAR ...]]

#include <eratable.h>
#include <eratowestern.h>
#include <eto.h>
#include <exceptions.h>
#include <syspath.h>
#include <sysutils.h>
#include <ustring.h>
#include <westerntoera.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void print(std::u16string_view line)
{
    std::fputs((toUtf8(line) + '\n').c_str(), stdout);
}

std::u16string yearLine(const TCalDataArray &table, int year)
{
    const auto current = currentEraIndex(table, year);
    if (!current)
        return formatText(u"%1年: 年号なし", {decimalText(year)});
    const TCalData &era = table[*current];
    const std::int64_t e = eraYearOf(era, year);
    return formatText(u"%1年: %2、%3、%4",
        {decimalText(year), eraListingLine(era, e), etoText(year),
            e > 0 ? eraToWesternText(era, int(e)) : u"--------"});
}

} // namespace

int main(int argc, char **argv)
{
    const std::u16string path = argc > 1 ? pathFromBytes(argv[1]) : u"data/JapCalData.dat";
    std::vector<int> years;
    for (int i = 2; i < argc; ++i) {
        const auto year = fromUtf8(argv[i]);
        const auto value = year ? TryStrToInt(*year) : std::nullopt;
        if (!value) {
            std::fprintf(stderr, "core_sample: %s は年ではありません\n", argv[i]);
            return 2;
        }
        years.push_back(*value);
    }
    if (years.empty())
        years = {-660, 645, 1868, 1989, 2019};
    try {
        TCalDataArray table;
        loadEraTable(path, table);
        print(formatText(u"%1: 年号 %2 件", {displayPath(path), decimalText(std::int64_t(table.size()))}));
        for (int year : years)
            print(yearLine(table, year));
    } catch (const Exception &error) {
        std::fprintf(stderr, "core_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
