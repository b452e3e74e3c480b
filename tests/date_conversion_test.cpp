// 和暦 dates and Western days both ways over the shipped era table and start days, the era start
// file's reader, and the writing of 和暦 dates, called directly.

#include "datesupport.h"

#include <dateerror.h>
#include <datewriting.h>
#include <lunisolar.h>
#include <text.h>

#include <gtest/gtest.h>

namespace {

TWarekiDate wareki(const char *era, std::int64_t year, int month, int day, bool leap = false)
{
    return {eraIndex(era), year, month, leap, day};
}

// The readings of a day, as the program writes them.
std::vector<std::string> readingTexts(JulianDay jdn, const TDateCalendar &calendar = shippedCalendar())
{
    std::vector<std::string> texts;
    for (const TWarekiReading &reading : calendar.readings(jdn))
        texts.push_back(u8(warekiText(calendar, reading)));
    return texts;
}

// The message of the error that a call raises, or "" when it raises none.
template <typename Call> std::string errorOf(Call call)
{
    try {
        call();
    } catch (const EDateError &e) {
        return u8(e.Message());
    }
    return "";
}

std::vector<std::u16string> lines(std::initializer_list<const char *> texts)
{
    std::vector<std::u16string> result;
    for (const char *text : texts)
        result.push_back(*fromUtf8(text));
    return result;
}

TEraStartTable shippedStarts()
{
    return readEraStarts(sourceLines("data/JapCalStart.csv"), u"JapCalStart.dat");
}

TCivilDate isoDate(const std::string &text)
{
    return {std::stoll(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
}

// A 和暦 date written with 1年 for the first year, as the start table's source writes one.
std::string withGannen(std::string text)
{
    for (std::size_t at = text.find("1年"); at != std::string::npos; at = text.find("1年", at + 1))
        if (at == 0 || text[at - 1] < '0' || text[at - 1] > '9')
            text.replace(at, 1, "元");
    return text;
}

// A reading's text without the court written before it.
std::string withoutCourt(const std::string &text)
{
    for (const std::string prefix : {"南朝 ", "北朝 "})
        if (text.rfind(prefix, 0) == 0)
            return text.substr(prefix.size());
    return text;
}

} // namespace

// Every row of the start table's source (tests/data/era-starts.tsv, both courts): the change day
// as the new era's 元年 date converts to its JDN, and the JDN's Western dates to it; the day's
// readings in that court's line begin with the new era; up to 明治 the day is also written in the
// era before (as the source writes it) and the days of that year before it in the new era too;
// from 大正 on the day and the day before have one reading each.
TEST(EraStarts, EveryChangeDayBothWays)
{
    const TDateCalendar &calendar = shippedCalendar();
    const std::vector<std::u16string> rows = sourceLines("tests/data/era-starts.tsv");
    int checked = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> f;
        std::string row = u8(rows[r]);
        for (std::size_t from = 0;;) {
            const std::size_t tab = row.find('\t', from);
            f.push_back(row.substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        SCOPED_TRACE(row);
        ASSERT_GE(f.size(), 12u);
        const std::string court = f[2];
        const std::string marked = f[0] + "（北朝）";
        const std::size_t era
            = court == "北朝" && calendar.findEra(*fromUtf8(marked)) < calendar.eras().size()
            ? eraIndex(marked.c_str())
            : eraIndex(f[0].c_str());
        // Two eras were taken up by the other court later: the north's 元弘 (元弘3年) and the
        // south's 明徳 (明徳3年); every other change day is the era's 元年.
        const bool takenUpLater = (f[0] == "元弘" && court == "北朝") || (f[0] == "明徳" && court == "南朝");
        const std::int64_t year = std::stoll(f[5]) - calendar.eras()[era].firstYear + 1;
        EXPECT_EQ(year, takenUpLater ? 3 : 1);
        const TWarekiDate first {era, year, std::stoi(f[6]), f[7] == "1", std::stoi(f[8])};
        const JulianDay jdn = std::stoll(f[9]);
        const bool lunisolar = f[4] == "lunisolar";

        const TWarekiConversion conversion = calendar.toJdn(first);
        EXPECT_EQ(conversion.jdn, jdn);
        EXPECT_EQ(conversion.span, TEraSpan::InForce);
        const TWesternDate western = westernDateOf(jdn);
        EXPECT_EQ(western.julian, jdn < gregorianReformDay);
        EXPECT_EQ(western.gregorian, isoDate(f[11]));
        EXPECT_EQ(jdnToJulian(jdn), isoDate(f[10]));
        EXPECT_EQ(westernToJdn(isoDate(f[jdn < gregorianReformDay ? 10 : 11])), jdn);
        EXPECT_EQ(westernToJdn(isoDate(f[11]), TWesternReading::ProlepticGregorian), jdn);

        // The readings of the row's court, or of both.
        const auto ofCourt = [&](JulianDay day) {
            std::vector<TWarekiReading> kept;
            for (const TWarekiReading &reading : calendar.readings(day))
                if (reading.court == TCourt::Both || (court == "南朝") == (reading.court == TCourt::South))
                    kept.push_back(reading);
            return kept;
        };
        const std::vector<TWarekiReading> readings = ofCourt(jdn);
        ASSERT_FALSE(readings.empty());
        EXPECT_EQ(readings[0].date, first);
        std::vector<std::string> texts;
        for (const TWarekiReading &reading : readings)
            texts.push_back(withoutCourt(u8(warekiText(calendar, reading))));
        const std::vector<std::string> before = readingTexts(jdn - 1);
        if (lunisolar) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), withGannen(f[3])), texts.end());
            if (!takenUpLater && jdnToLunisolar(jdn - 1).year == std::stoi(f[5])) {
                const std::vector<TWarekiReading> earlier = ofCourt(jdn - 1);
                EXPECT_TRUE(std::any_of(earlier.begin(), earlier.end(), [&](const TWarekiReading &reading) {
                    return reading.date.era == era && reading.date.year == 1;
                }));
            }
        } else {
            EXPECT_EQ(texts.size(), 1u);
            ASSERT_EQ(before.size(), 1u);
            EXPECT_EQ(calendar.readings(jdn - 1)[0].date.era + 1, era);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 252);
}

TEST(EraStarts, TheLunisolarCalendarEndsWithMeiji5)
{
    const TDateCalendar &calendar = shippedCalendar();
    EXPECT_EQ(calendar.toJdn(wareki("明治", 5, 12, 2)).jdn, westernToJdn({1872, 12, 31}));
    EXPECT_EQ(calendar.toJdn(wareki("明治", 6, 1, 1)).jdn, westernToJdn({1873, 1, 1}));
    EXPECT_EQ(readingTexts(westernToJdn({1872, 12, 31})), std::vector<std::string> {"明治5年12月2日"});
    EXPECT_EQ(readingTexts(westernToJdn({1873, 1, 1})), std::vector<std::string> {"明治6年1月1日"});
    EXPECT_EQ(readingTexts(westernToJdn({1872, 12, 29})), std::vector<std::string> {"明治5年11月29日"});
    EXPECT_EQ(readingTexts(westernToJdn({1872, 12, 30})), std::vector<std::string> {"明治5年12月1日"});
    EXPECT_EQ(calendar.monthLength(eraIndex("明治"), 5, 12, false), 2);
    EXPECT_EQ(calendar.monthLength(eraIndex("明治"), 6, 2, false), 28);
}

// Days written in more than one era, the era in force first: the day of a change and the days
// of its lunisolar year before it, up to 明治; reigns counted from the same year; none from 大正 on.
TEST(EraReadings, DaysOfAYearOfChange)
{
    using Texts = std::vector<std::string>;
    const struct {
        JulianDay jdn;
        Texts texts;
    } cases[] = {
        {westernToJdn({1868, 10, 23}), {"明治元年9月8日", "慶応4年9月8日"}},
        {westernToJdn({1868, 10, 22}), {"慶応4年9月7日", "明治元年9月7日"}},
        {westernToJdn({1868, 1, 25}), {"慶応4年1月1日", "明治元年1月1日"}},
        {westernToJdn({1868, 1, 24}), {"慶応3年12月30日"}},
        {westernToJdn({1868, 10, 24}), {"明治元年9月9日"}},
        {westernToJdn({1868, 5, 22}), {"慶応4年閏4月1日", "明治元年閏4月1日"}},
        // 天保元年 lasted from 1831-01-23 to 1831-02-12.
        {westernToJdn({1831, 1, 23}), {"天保元年12月10日", "文政13年12月10日"}},
        {westernToJdn({1831, 1, 22}), {"文政13年12月9日", "天保元年12月9日"}},
        {westernToJdn({1831, 2, 12}), {"天保元年12月30日"}},
        {westernToJdn({1831, 2, 13}), {"天保2年1月1日"}},
        {westernToJdn({1703, 1, 30}), {"元禄15年12月14日"}},
        // Two changes in 749: 天平感宝 on 4月14日, 天平勝宝 on 7月2日.
        {*lunisolarToJdn({749, 1, false, 1}), {"天平21年1月1日", "天平感宝元年1月1日", "天平勝宝元年1月1日"}},
        {1994754, {"天平感宝元年4月14日", "天平21年4月14日", "天平勝宝元年4月14日"}},
        {1994861, {"天平勝宝元年7月2日", "天平感宝元年7月2日"}},
        {1994862, {"天平勝宝元年7月3日"}},
        // 大化 followed a reign; 弘文天皇 and 天武天皇 both count from 672.
        {1956842, {"大化元年6月19日", "皇極天皇4年6月19日"}},
        {*lunisolarToJdn({672, 6, false, 1}), {"天武天皇元年6月1日", "弘文天皇元年6月1日"}},
        {*lunisolarToJdn({673, 1, false, 1}), {"天武天皇2年1月1日"}},
        // A reign counted from its year begins with it: the era before ended with the year before.
        {*lunisolarToJdn({655, 1, false, 1}), {"斉明天皇元年1月1日"}},
        {*lunisolarToJdn({687, 1, false, 1}), {"持統天皇元年1月1日"}},
        {lunisolarFirstDay, {"允恭天皇34年1月1日"}},
        {westernToJdn({1912, 7, 29}), {"明治45年7月29日"}},
        {westernToJdn({1912, 7, 30}), {"大正元年7月30日"}},
        {westernToJdn({1926, 12, 24}), {"大正15年12月24日"}},
        {westernToJdn({1926, 12, 25}), {"昭和元年12月25日"}},
        {westernToJdn({1989, 1, 7}), {"昭和64年1月7日"}},
        {westernToJdn({1989, 1, 8}), {"平成元年1月8日"}},
        {westernToJdn({2019, 4, 30}), {"平成31年4月30日"}},
        {westernToJdn({2019, 5, 1}), {"令和元年5月1日"}},
        {westernToJdn({2025, 12, 17}), {"令和7年12月17日"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(westernDateText(c.jdn)));
        EXPECT_EQ(readingTexts(c.jdn), c.texts);
    }
}

// Around every lunisolar new year, where the year of a day decides which eras write it: each
// reading of the year's first day and of the day before names that very day.
TEST(EraReadings, EveryReadingAroundEachNewYearNamesItsDay)
{
    const TDateCalendar &calendar = shippedCalendar();
    for (int year = lunisolarFirstYear + 1; year <= lunisolarLastYear; ++year) {
        const JulianDay first = *lunisolarToJdn({year, 1, false, 1});
        for (const JulianDay jdn : {first - 1, first}) {
            SCOPED_TRACE(u8(westernDateText(jdn)));
            for (const TWarekiReading &reading : calendar.readings(jdn)) {
                EXPECT_EQ(calendar.westernYearOf(reading.date.era, reading.date.year),
                    jdn == first ? year : year - 1);
                EXPECT_EQ(calendar.toJdn(reading.date).jdn, jdn) << u8(warekiText(calendar, reading));
            }
        }
    }
}

// In 1331-1392 the southern court's line first, then the northern one's, unless both write the
// day alike.
TEST(EraReadings, BothCourts)
{
    using Texts = std::vector<std::string>;
    const struct {
        JulianDay jdn;
        Texts texts;
    } cases[] = {
        {2214239, {"南朝 正平5年2月27日", "北朝 観応元年2月27日", "北朝 貞和6年2月27日"}},
        {2214240, {"南朝 正平5年2月28日", "北朝 観応元年2月28日"}},
        {2207459, {"南朝 元弘元年8月9日", "南朝 元徳3年8月9日", "北朝 元徳3年8月9日"}},
        {2208124, {"南朝 元弘3年5月25日", "北朝 元弘3年5月25日", "北朝 正慶2年5月25日"}},
        {2208365 + 400, {"建武2年3月15日"}},
        {2210046, {"南朝 延元3年8月28日", "北朝 暦応元年8月28日", "北朝 建武5年8月28日"}},
        {2229809, {"南朝 明徳3年閏10月5日", "南朝 元中9年閏10月5日", "北朝 明徳3年閏10月5日"}},
        {2229809 + 1, {"明徳3年閏10月6日"}},
        // 明徳 was the north's from 1390: its later start in the south writes no day before it.
        {westernToJdn({1392, 3, 1}), {"南朝 元中9年2月7日", "北朝 明徳3年2月7日"}},
        {2206740, {"元徳元年8月29日", "嘉暦4年8月29日"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(westernDateText(c.jdn)));
        EXPECT_EQ(readingTexts(c.jdn), c.texts);
    }
    EXPECT_EQ(shippedCalendar().readings(2214240)[1].court, TCourt::North);
    EXPECT_EQ(shippedCalendar().readings(2229810)[0].court, TCourt::Both);
}

TEST(EraReadings, LeapMonthsAndLastDays)
{
    const TDateCalendar &calendar = shippedCalendar();
    // 応長元年閏6月 (1311) began on JDN 2200098 and had 29 days; 天保元年12月 had 30.
    EXPECT_EQ(calendar.toJdn(wareki("応長", 1, 6, 4, true)).jdn, 2200101);
    EXPECT_EQ(calendar.toJdn(wareki("応長", 1, 6, 4)).jdn, 2200071);
    EXPECT_EQ(calendar.monthLength(eraIndex("応長"), 1, 6, true), 29);
    EXPECT_EQ(calendar.monthLength(eraIndex("天保"), 1, 12, false), 30);
    EXPECT_EQ(readingTexts(2200101), std::vector<std::string> {"応長元年閏6月4日"});
    EXPECT_EQ(calendar.toJdn(wareki("延長", 1, 4, 11, true)).jdn, 2058332);
}

TEST(EraReadings, DatesOutsideTheirEra)
{
    const TDateCalendar &calendar = shippedCalendar();
    const struct {
        TWarekiDate date;
        JulianDay jdn;
        TEraSpan span;
        const char *note;
    } cases[] = {
        {wareki("昭和", 65, 1, 1), westernToJdn({1990, 1, 1}), TEraSpan::AfterEnd,
            "昭和は昭和64年1月7日（1989年1月7日（土））までです。"},
        {wareki("昭和", 64, 1, 8), westernToJdn({1989, 1, 8}), TEraSpan::AfterEnd,
            "昭和は昭和64年1月7日（1989年1月7日（土））までです。"},
        {wareki("平成", 1, 1, 7), westernToJdn({1989, 1, 7}), TEraSpan::BeforeStart,
            "平成は平成元年1月8日（1989年1月8日（日））からです。"},
        {wareki("明治", 45, 7, 30), westernToJdn({1912, 7, 30}), TEraSpan::AfterEnd,
            "明治は明治45年7月29日（1912年7月29日（月））までです。"},
        {wareki("慶応", 4, 9, 9), westernToJdn({1868, 10, 24}), TEraSpan::AfterEnd,
            "慶応は慶応4年9月8日（1868年10月23日（金））までです。"},
        {wareki("慶応", 5, 1, 1), *lunisolarToJdn({1869, 1, false, 1}), TEraSpan::AfterEnd,
            "慶応は慶応4年9月8日（1868年10月23日（金））までです。"},
        {wareki("弘文天皇", 2, 1, 1), *lunisolarToJdn({673, 1, false, 1}), TEraSpan::AfterEnd, nullptr},
        {wareki("慶応", 4, 9, 8), westernToJdn({1868, 10, 23}), TEraSpan::InForce, ""},
        {wareki("天保", 1, 1, 1), *lunisolarToJdn({1830, 1, false, 1}), TEraSpan::InForce, ""},
        {wareki("建武", 4, 1, 1), *lunisolarToJdn({1337, 1, false, 1}), TEraSpan::InForce,
            ""}, // the northern court's
        {wareki("令和", 100, 1, 1), westernToJdn({2118, 1, 1}), TEraSpan::InForce, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(warekiText(calendar, {c.date, TCourt::Both})));
        const TWarekiConversion conversion = calendar.toJdn(c.date);
        EXPECT_EQ(conversion.jdn, c.jdn);
        EXPECT_EQ(conversion.span, c.span);
        if (c.note)
            EXPECT_EQ(u8(conversion.note), c.note);
        else
            EXPECT_EQ(u8(conversion.note).rfind("弘文天皇は弘文天皇元年12月", 0), 0u) << u8(conversion.note);
    }
}

TEST(EraReadings, ErrorsNameWhatIsWrong)
{
    const TDateCalendar &calendar = shippedCalendar();
    const std::string meiji5
        = "はありません: "
          "旧暦は明治5年12月2日（1872年12月31日）で終わり、その翌日が明治6年1月1日（1873年1月1日）です。";
    const std::string before445 = "は445年1月24日より前で、暦のデータがないため日付は換算できません。年だけな"
                                  "ら「歴史用」で換算できます。";
    const struct {
        TWarekiDate date;
        std::string message;
    } cases[] = {
        {wareki("慶応", 4, 13, 1), "慶応4年13月はありません: 月は1から12までです。"},
        {wareki("慶応", 4, 0, 1), "慶応4年0月はありません: 月は1から12までです。"},
        {wareki("慶応", 4, 9, 1, true), "慶応4年閏9月はありません: 慶応4年の閏月は閏4月です。"},
        {wareki("慶応", 3, 1, 1, true), "慶応3年閏1月はありません: 慶応3年に閏月はありません。"},
        {wareki("慶応", 4, 9, 30), "慶応4年9月30日はありません: 慶応4年9月は小の月で、29日までです。"},
        {wareki("応長", 1, 6, 30, true),
            "応長元年閏6月30日はありません: 応長元年閏6月は小の月で、29日までです。"},
        {wareki("天保", 1, 12, 31), "天保元年12月31日はありません: 天保元年12月は大の月で、30日までです。"},
        {wareki("慶応", 4, 9, 0), "慶応4年9月0日はありません: 日は1からです。"},
        {wareki("明治", 5, 12, 3), "明治5年12月3日" + meiji5},
        {wareki("明治", 5, 12, 31), "明治5年12月31日" + meiji5},
        {wareki("平成", 31, 2, 29), "平成31年2月29日はありません: 平成31年2月は28日までです。"},
        {wareki("平成", 1, 1, 1, true),
            "平成元年閏1月はありません: 1873年からの暦（新暦）に閏月はありません。"},
        {wareki("慶応", 0, 1, 1), "慶応0年はありません: 年は1（元年）からです。"},
        {wareki("允恭天皇", 33, 12, 1), "允恭天皇33年（444年）" + before445},
        {wareki("神武天皇", 1, 1, 1), "神武天皇元年（紀元前660年）" + before445},
        {wareki("暦応（北朝）", 3, 13, 1), "北朝 暦応3年13月はありません: 月は1から12までです。"},
        {{calendar.eras().size(), 1, 1, false, 1}, "年号が選ばれていません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorOf([&] { calendar.toJdn(c.date); }), c.message);
    }
    EXPECT_EQ(errorOf([&] { calendar.toJdn(wareki("允恭天皇", 34, 1, 1)); }), "");
    EXPECT_EQ(errorOf([&] { calendar.readings(lunisolarFirstDay - 1); }),
        "445年1月24日（ユリウス暦）より前の日付は、暦のデータがないため和暦に換算できません。年だけなら「歴史"
        "用」で換算できます。");
    EXPECT_EQ(calendar.findEra(u"存在しない"), calendar.eras().size());
    EXPECT_EQ(calendar.findEra(u"暦応"), calendar.eras().size()); // the table writes 暦応（北朝）
}

// An era added to the era table converts once the start file gives its start day; until then
// its dates, and the days from its first year on, say that the start day is missing.
TEST(EraStartFile, AnEraAddedToTheTable)
{
    std::vector<TEraInfo> eras = shippedEras();
    eras.push_back({u"新元号", u"しんげんごう", 2030});
    const std::size_t added = eras.size() - 1;
    const TDateCalendar without(eras, shippedStarts());
    const std::string missing = "年号「新元号」の始まりの日が JapCalStart.dat にないため、";
    EXPECT_EQ(errorOf([&] { without.toJdn({added, 1, 5, false, 1}); }), missing + "日付を換算できません。");
    EXPECT_EQ(errorOf([&] {
        without.readings(westernToJdn({2030, 6, 1}));
    }),
        missing + "この日の和暦は分かりません。");
    EXPECT_EQ(
        readingTexts(westernToJdn({2029, 12, 31}), without), std::vector<std::string> {"令和11年12月31日"});
    // The era before it still converts, flagged by nothing it cannot know.
    EXPECT_EQ(without.toJdn(wareki("令和", 13, 1, 1)).jdn, westernToJdn({2031, 1, 1}));

    TEraStartTable starts = shippedStarts();
    const TEraStartTable extra = readEraStarts(lines({"新元号,,2030,5,1"}), u"JapCalStart.dat");
    starts.starts.push_back(extra.starts[0]);
    const TDateCalendar with(eras, starts);
    EXPECT_EQ(with.toJdn({added, 1, 5, false, 1}).jdn, westernToJdn({2030, 5, 1}));
    EXPECT_EQ(readingTexts(westernToJdn({2030, 5, 1}), with), std::vector<std::string> {"新元号元年5月1日"});
    EXPECT_EQ(readingTexts(westernToJdn({2030, 4, 30}), with), std::vector<std::string> {"令和12年4月30日"});
    EXPECT_EQ(with.toJdn(wareki("令和", 12, 5, 1)).span, TEraSpan::AfterEnd);
}

TEST(EraStartFile, AnEraMissingInTheMiddle)
{
    TEraStartTable starts = shippedStarts();
    std::erase_if(starts.starts, [](const TEraStart &start) { return start.era == u"天保"; });
    const TDateCalendar calendar(shippedEras(), starts);
    EXPECT_EQ(errorOf([&] {
        calendar.readings(westernToJdn({1835, 6, 1}));
    }),
        "年号「天保」の始まりの日が JapCalStart.dat にないため、この日の和暦は分かりません。");
    EXPECT_EQ(
        readingTexts(westernToJdn({1829, 6, 1}), calendar), std::vector<std::string> {"文政12年4月30日"});
    EXPECT_EQ(
        readingTexts(westernToJdn({1845, 6, 1}), calendar), std::vector<std::string> {"弘化2年4月27日"});
}

// Start days that the era table contradicts name the start file's line: a year that is not the
// era's first, an era the table does not have, and an era that begins before the one before it
// in the table, in the same court's line.
TEST(EraStartFile, StartDaysThatTheEraTableContradicts)
{
    const struct {
        std::vector<std::u16string> lines;
        const char *message; // after the file's name; "" for none
    } cases[] = {
        {lines({"# 平成", "平成,,1990,1,8"}),
            "の 2 行目: "
            "年号「平成」の始まりの日の年（1990年）が、和暦データのこの年号の元年（1989年）と合いません。"},
        {lines({"平成,,1989,1,8", "消えた年号,,1990,1,8"}),
            "の 2 行目: 年号「消えた年号」は和暦データにありません。"},
        {lines({"暦応,北朝,1338,8,28"}), "の 1 行目: 年号「暦応」は和暦データにありません。"},
        {lines({"天平感宝,,749,7,2", "天平勝宝,,749,4,14"}),
            "の 2 行目: 年号「天平勝宝」の始まりの日（天平勝宝元年4月14日）が、和暦データでその前にある年号"
            "「天平感宝」の始まりの日（天平感宝元年7月2日、1 行目）より前です。"},
        {lines({"天平感宝,,749,4,14", "天平勝宝,,749,4,14"}),
            "の 2 行目: 年号「天平勝宝」の始まりの日（天平勝宝元年4月14日）が、和暦データでその前にある年号"
            "「天平感宝」の始まりの日（天平感宝元年4月14日、1 行目）と同じ日です。"},
        {lines({"至徳（北朝）,,1384,4,28", "元中,南朝,1384,2,27"}),
            "の 2 行目: "
            "年号「元中」の始まりの日（元中元年2月27日）が、和暦データでその前にある年号「至徳（北朝）」"
            "の始まりの日（北朝 至徳元年4月28日、1 行目）より前です。"},
        {lines({"至徳（北朝）,北朝,1384,4,28", "元中,南朝,1384,2,27"}), ""},
        // An era of both courts stands in the northern line too.
        {lines({"至徳（北朝）,北朝,1384,4,28", "元中,,1384,2,27"}),
            "の 2 行目: "
            "年号「元中」の始まりの日（元中元年2月27日）が、和暦データでその前にある年号「至徳（北朝）」"
            "の始まりの日（北朝 至徳元年4月28日、1 行目）より前です。"},
        // The courts' lines are apart: 天授 (south) stands after 永和 (north) in the table.
        {lines({"永和（北朝）,北朝,1375,2,27", "天授,南朝,1375,1,1"}), ""},
        // The north took up 元弘 after its own 正慶 had begun.
        {lines({"元弘,南朝,1331,8,9", "元弘,北朝,1333,5,25", "正慶（北朝）,北朝,1332,4,28"}), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const TEraStartTable starts = readEraStarts(c.lines, u"data/JapCalStart.dat");
        const std::string error = errorOf([&] { TDateCalendar(shippedEras(), starts); });
        EXPECT_EQ(error, *c.message ? std::string("data/JapCalStart.dat ") + c.message : "");
    }
}

TEST(EraStartFile, ReadsItsLines)
{
    const TEraStartTable table = readEraStarts(
        lines({"# 年号,朝廷,年,月,日", "", "大化,,645,6,19", "  明徳 , 南朝 , 1392 , 閏10 , 5 ",
            "\"明徳\",\"北朝\",1390,3,26", "令和,,2019,5,1\r", "   ", "#", "平成,,1989,1,31"}),
        u"JapCalStart.dat");
    ASSERT_EQ(table.starts.size(), 5u);
    const struct {
        const char *era;
        TCourt court;
        std::int64_t year;
        JulianDay day;
        int line;
    } expected[] = {
        {"大化", TCourt::Both, 645, 1956842, 3}, {"明徳", TCourt::South, 1392, 2229809, 4},
        {"明徳", TCourt::North, 1390, 2228857, 5}, {"令和", TCourt::Both, 2019, 2458605, 6},
        {"平成", TCourt::Both, 1989, 2447558, 9}, // a Gregorian month's last day
    };
    for (std::size_t i = 0; i < table.starts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(u8(table.starts[i].era), expected[i].era);
        EXPECT_EQ(table.starts[i].court, expected[i].court);
        EXPECT_EQ(table.starts[i].year, expected[i].year);
        EXPECT_EQ(table.starts[i].day, expected[i].day);
        EXPECT_EQ(table.starts[i].line, expected[i].line);
    }
    EXPECT_EQ(u8(table.fileName), "JapCalStart.dat");
}

TEST(EraStartFile, BrokenLinesNameTheFileAndTheLine)
{
    const struct {
        std::vector<std::u16string> lines;
        const char *message;
    } cases[] = {
        {lines({"大化,,645,6"}),
            "の 1 行目: "
            "「大化,,645,6」には年号、朝廷、年、月、日の五つの項目が要りますが、4つしかありません。"},
        {lines({"#", "大化"}),
            "の 2 行目: 「大化」には年号、朝廷、年、月、日の五つの項目が要りますが、1つしかありません。"},
        {lines({",,645,6,19"}), "の 1 行目: 年号が空です。"},
        {lines({"大化,東朝,645,6,19"}),
            "の 1 行目: 朝廷「東朝」は「南朝」か「北朝」、両朝に共通なら空です。"},
        {lines({"大化,,六四五,6,19"}), "の 1 行目: 年「六四五」は整数ではありません。"},
        {lines({"大化,,6450000000,6,19"}), "の 1 行目: 年「6450000000」は整数ではありません。"},
        {lines({"大化,,645,13,19"}),
            "の 1 行目: 月「13」は1から12までの数（閏月は「閏4」のように）ではありません。"},
        {lines({"大化,,645,0,19"}),
            "の 1 行目: 月「0」は1から12までの数（閏月は「閏4」のように）ではありません。"},
        {lines({"大化,,645,閏,19"}),
            "の 1 行目: 月「閏」は1から12までの数（閏月は「閏4」のように）ではありません。"},
        {lines({"大化,,645,6,x"}), "の 1 行目: 日「x」は整数ではありません。"},
        {lines({"明治,,1868,閏9,8"}), "の 1 行目: 1868年閏9月8日はありません: 1868年の閏月は閏4月です。"},
        {lines({"慶応,,1867,閏9,8"}), "の 1 行目: 1867年閏9月8日はありません: 1867年の閏月はありません。"},
        {lines({"明治,,1868,9,30"}), "の 1 行目: 1868年9月30日はありません: その月は29日までです（旧暦）。"},
        {lines({"明治,,1868,9,0"}), "の 1 行目: 1868年9月0日はありません: その月は29日までです（旧暦）。"},
        {lines({"允恭,,444,1,1"}), "の 1 行目: 444年1月1日は445年より前で、暦のデータがありません。"},
        {lines({"平成,,1989,2,29"}), "の 1 行目: 1989年2月29日はありません（1873年からは新暦の日付です）。"},
        {lines({"令和,,2019,5,0"}), "の 1 行目: 2019年5月0日はありません（1873年からは新暦の日付です）。"},
        {lines({"令和,,2019,5,1,新天皇の即位の日"}),
            "の 1 行目: 「令和,,2019,5,1,新天皇の即位の日」には項目が6つあります: "
            "年号、朝廷、年、月、日の五つだけを書きます。"},
        {lines({"#", "令和,,2019,5,1,"}),
            "の 2 行目: 「令和,,2019,5,1,」には項目が6つあります: "
            "年号、朝廷、年、月、日の五つだけを書きます。"},
        {lines({"令和,,2019,5,1,,,"}),
            "の 1 行目: 「令和,,2019,5,1,,,」には項目が8つあります: "
            "年号、朝廷、年、月、日の五つだけを書きます。"},
        {lines({"平成,,1989,閏1,8"}),
            "の 1 行目: 1989年閏1月8日はありません（1873年からは新暦の日付です）。"},
        {lines({"大化,,645,6,19", "大化,,645,6,19"}),
            "の 2 行目: 年号「大化」（両朝）の始まりの日は 1 行目にもあります。"},
        {lines({"元弘,南朝,1331,8,9", "元弘,,1331,8,9"}),
            "の 2 行目: 年号「元弘」（両朝）の始まりの日は 1 行目にもあります。"},
        {lines({"元弘,北朝,1333,5,25", "元弘,北朝,1333,5,25"}),
            "の 2 行目: 年号「元弘」（北朝）の始まりの日は 1 行目にもあります。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorOf([&] { readEraStarts(c.lines, u"/usr/lib/nenrin/data/JapCalStart.dat"); }),
            std::string("/usr/lib/nenrin/data/JapCalStart.dat ") + c.message);
    }
    EXPECT_EQ(errorOf([] { readEraStarts(lines({"元弘,南朝,1331,8,9", "元弘,北朝,1333,5,25"}), u"x"); }), "");
}

TEST(WarekiWriting, DigitsAndKanji)
{
    const TDateCalendar &calendar = shippedCalendar();
    const struct {
        TWarekiReading reading;
        const char *digits;
        const char *kanji;
    } cases[] = {
        {{wareki("慶応", 4, 9, 8), TCourt::Both}, "慶応4年9月8日", "慶応四年九月八日"},
        {{wareki("応長", 1, 6, 4, true), TCourt::Both}, "応長元年閏6月4日", "応長元年閏六月四日"},
        {{wareki("令和", 7, 12, 17), TCourt::Both}, "令和7年12月17日", "令和七年十二月十七日"},
        {{wareki("明治", 30, 5, 10), TCourt::Both}, "明治30年5月10日", "明治三十年五月十日"},
        {{wareki("平成", 2, 1, 20), TCourt::Both}, "平成2年1月20日", "平成二年一月二十日"},
        {{wareki("昭和", 64, 1, 31), TCourt::Both}, "昭和64年1月31日", "昭和六十四年一月三十一日"},
        {{wareki("正平", 5, 2, 27), TCourt::South}, "南朝 正平5年2月27日", "南朝 正平五年二月二十七日"},
        {{wareki("観応（北朝）", 1, 2, 27), TCourt::Both}, "北朝 観応元年2月27日",
            "北朝 観応元年二月二十七日"},
        {{wareki("建武", 5, 8, 28), TCourt::North}, "北朝 建武5年8月28日", "北朝 建武五年八月二十八日"},
        {{wareki("允恭天皇", 34, 1, 1), TCourt::Both}, "允恭天皇34年1月1日", "允恭天皇三十四年一月一日"},
        {{wareki("令和", 110, 11, 11), TCourt::Both}, "令和110年11月11日", "令和百十年十一月十一日"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(u8(warekiText(calendar, c.reading)), c.digits);
        EXPECT_EQ(u8(warekiKanjiText(calendar, c.reading)), c.kanji);
    }
    EXPECT_EQ(u8(eraYearText(calendar, eraIndex("明治"), 1, TCourt::Both)), "明治元年");
    EXPECT_EQ(u8(sexagenaryText(yearSexagenary(calendar.westernYearOf(eraIndex("元禄"), 15)))),
        "壬午（みずのえうま）");
}

// What the date tab shows of a day: both readings of a day of change, and a day of 昭和's end,
// with the 干支 of the lunisolar year and of the day, the weekday and the day's number.
TEST(WarekiWriting, DaySummary)
{
    struct Case {
        JulianDay jdn;
        std::vector<std::string> readings;
        std::vector<std::string> kanji;
        std::string western;
        std::string sexagenary;
    };
    const Case cases[] = {
        {2403629, {"明治元年9月8日", "慶応4年9月8日"}, {"明治元年九月八日", "慶応四年九月八日"},
            "1868年10月23日（金）", "年の干支 戊辰（つちのえたつ）　日の干支 壬午（みずのえうま）"},
        {2447534, {"昭和64年1月7日"}, {"昭和六十四年一月七日"}, "1989年1月7日（土）",
            "年の干支 己巳（つちのとみ）　日の干支 丁卯（ひのとう）"},
        // A 12月 in the next Western year: the year's 干支 is the lunisolar year's (1702).
        {2343097, {"元禄15年12月14日"}, {"元禄十五年十二月十四日"}, "1703年1月30日（火）",
            "年の干支 壬午（みずのえうま）　日の干支 庚寅（かのえとら）"},
    };
    const TDateCalendar &calendar = shippedCalendar();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.western);
        const TDaySummary summary = daySummary(calendar, c.jdn, calendar.readings(c.jdn));
        std::vector<std::string> readings, kanji;
        for (const std::u16string &text : summary.readings)
            readings.push_back(u8(text));
        for (const std::u16string &text : summary.kanji)
            kanji.push_back(u8(text));
        EXPECT_EQ(readings, c.readings);
        EXPECT_EQ(kanji, c.kanji);
        EXPECT_EQ(u8(summary.western), c.western);
        EXPECT_EQ(u8(summary.sexagenary), c.sexagenary);
        EXPECT_EQ(u8(summary.julianDay), "ユリウス通日 " + std::to_string(c.jdn));
    }
}
