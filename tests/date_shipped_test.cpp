// The shipped era data file and era start file, read as the program reads them (code page 932):
// every era from 大化 on has its start day, in its first year as the era table gives it.

#include <datecalendar.h>
#include <dateerror.h>
#include <eratable.h>
#include <stringlist.h>
#include <syspath.h>
#include <text.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

std::vector<std::u16string> fileLines(const char *path)
{
    TStringList lines;
    lines.LoadFromFile(pathFromBytes(path));
    return lines.lines();
}

std::vector<TEraInfo> shippedEras()
{
    const std::u16string path = pathFromBytes(NENRIN_SHIPPED_ERA_FILE);
    TCalDataArray table;
    loadEraTable(path, table);
    std::vector<TEraInfo> eras;
    for (const TCalData &era : table)
        eras.push_back({era.Wagou, era.WagouYomi, era.Year});
    return eras;
}

} // namespace

TEST(ShippedDateData, EveryEraFromTaikaHasItsStartDay)
{
    const std::vector<TEraInfo> eras = shippedEras();
    const TEraStartTable starts = readEraStarts(fileLines(NENRIN_SHIPPED_START_FILE), u"JapCalStart.dat");
    std::map<std::u16string, const TEraStart *> earliest;
    for (const TEraStart &start : starts.starts) {
        const TEraStart *&first = earliest[start.era];
        if (!first || start.day < first->day)
            first = &start;
    }
    const auto taika
        = std::find_if(eras.begin(), eras.end(), [](const TEraInfo &era) { return era.name == u"大化"; });
    ASSERT_NE(taika, eras.end());
    std::set<std::string> reigns;
    std::set<std::u16string> names;
    for (auto era = taika; era != eras.end(); ++era) {
        SCOPED_TRACE(toUtf8(era->name));
        names.insert(era->name);
        const auto found = earliest.find(era->name);
        if (found == earliest.end()) {
            reigns.insert(toUtf8(era->name));
            continue;
        }
        EXPECT_EQ(found->second->year, era->firstYear);
    }
    // The reigns between eras count whole years from their first and need no start day.
    EXPECT_EQ(reigns,
        (std::set<std::string> {"斉明天皇", "天智天皇", "弘文天皇", "天武天皇", "持統天皇", "文武天皇"}));
    // Every start day is an era's of the table, and both courts' lines are there.
    for (const TEraStart &start : starts.starts)
        EXPECT_TRUE(names.count(start.era)) << toUtf8(start.era);
    EXPECT_EQ(starts.starts.size(), 250u);
    EXPECT_EQ(std::count_if(starts.starts.begin(), starts.starts.end(),
                  [](const TEraStart &start) { return start.court != TCourt::Both; }),
        28);
    EXPECT_NO_THROW(TDateCalendar(eras, starts));
}
