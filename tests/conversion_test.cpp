// The year conversions and the era picker's search, called directly in standard C++: the same
// rules as the window tests show through the controls, here at their boundaries.

#include <age.h>
#include <eraentry.h>
#include <erasearch.h>
#include <eratowestern.h>
#include <eto.h>
#include <modernera.h>
#include <normalize.h>
#include <ustring.h>
#include <westerntoera.h>
#include <westernyear.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Texts of the tests are UTF-8, as the source is.
std::u16string u16(const char *text)
{
    return *fromUtf8(text);
}

TCalData era(int year, const char *name, const char *reading)
{
    return {year, u16(name), u16(reading)};
}

// A table with an era before Christ, one that begins in 西暦1年's neighbour, three eras in one
// year and the five modern eras.
const TCalDataArray &table()
{
    static const TCalDataArray eras = {
        era(-660, "神武天皇", "じんむてんのう"),
        era(-29, "垂仁天皇", "すいにんてんのう"),
        era(71, "景行天皇", "けいこうてんのう"),
        era(729, "天平", "てんぴょう"),
        era(749, "天平感宝", "てんぴょうかんぽう"),
        era(749, "天平勝宝", "てんぴょうしょうほう"),
        era(1868, "明治", "めいじ"),
        era(1912, "大正", "たいしょう"),
        era(1926, "昭和", "しょうわ"),
        era(1989, "平成", "へいせい"),
        era(2019, "令和", "れいわ"),
    };
    return eras;
}

std::size_t indexOf(const char *name)
{
    for (std::size_t i = 0; i < table().size(); ++i)
        if (table()[i].Wagou == u16(name))
            return i;
    ADD_FAILURE() << "no era " << name;
    return 0;
}

} // namespace

TEST(WesternYear, CountsAcrossTheStartOfTheCalendarWithoutAYearZero)
{
    const struct {
        std::int64_t year, scaled;
        const char *text; // the scaled year as shown
    } cases[] = {
        {2000, 2000, "2000年"},
        {1, 1, "1年"},
        {0, 0, "紀元前1年"}, // 0 is taken as 紀元前1年
        {-1, 0, "紀元前1年"},
        {-2, -1, "紀元前2年"},
        {-660, -659, "紀元前660年"},
        {INT64_C(4000000000), INT64_C(4000000000), "4000000000年"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(toYearScale(c.year), c.scaled);
        EXPECT_EQ(toUtf8(westernYearText(c.scaled)), c.text);
    }
}

TEST(Age, CountsFullAndTraditionalAgesWithinAHundredAndFiftyYears)
{
    const struct {
        std::int64_t birth, current;
        const char *text;
    } cases[] = {
        {1989, 2026, "満37歳（誕生日前は36歳）・数え38歳"},
        {2026, 2026, "満0歳・数え1歳"},
        {2025, 2026, "満1歳（誕生日前は0歳）・数え2歳"},
        {2027, 2026, "--------"},
        {1876, 2026, "満150歳（誕生日前は149歳）・数え151歳"},
        {1875, 2026, "--------"},
        // Across the start of the calendar: 紀元前1年 to 西暦1年 is one year, and 0 is 紀元前1年.
        {-1, 1, "満1歳（誕生日前は0歳）・数え2歳"},
        {0, 1, "満1歳（誕生日前は0歳）・数え2歳"},
        {-1, 0, "満0歳・数え1歳"},
        {-101, 50, "満150歳（誕生日前は149歳）・数え151歳"},
        {-102, 50, "--------"},
        {INT_MIN, INT_MAX, "--------"},
        {INT_MAX, INT_MIN, "--------"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.birth) + " in " + std::to_string(c.current));
        EXPECT_EQ(toUtf8(ageText(c.birth, c.current)), c.text);
    }
}

TEST(Eto, NamesTheSignOfEveryYearOnOneSixtyYearCycle)
{
    const struct {
        std::int64_t year;
        const char *text;
    } cases[] = {
        {1989, "己巳（つちのとみ）"},
        {1984, "甲子（きのえね）"},
        {2044, "甲子（きのえね）"},
        {1983, "癸亥（みずのとい）"},
        {4, "甲子（きのえね）"},
        {1, "辛酉（かのととり）"},
        // No year 0: 紀元前1年 comes right before 西暦1年, and a 0 is 紀元前1年 too.
        {-1, "庚申（かのえさる）"},
        {0, "庚申（かのえさる）"},
        {-57, "甲子（きのえね）"},
        {-660, "辛酉（かのととり）"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(toUtf8(etoText(c.year)), c.text);
    }
}

TEST(ModernEras, ConvertBothWaysAtTheEdgesOfEachEra)
{
    ASSERT_EQ(modernEras.size(), 5u);
    const struct {
        int index, offset;
        const char *name;
    } eras[] = {
        {0, 1867, "明治"},
        {1, 1911, "大正"},
        {2, 1925, "昭和"},
        {3, 1988, "平成"},
        {4, 2018, "令和"},
    };
    for (const auto &e : eras) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(toUtf8(modernEras[std::size_t(e.index)].name), e.name);
        EXPECT_EQ(modernEraOffset(e.index), e.offset);
    }
    // Nothing selected, or an index past the list.
    EXPECT_EQ(modernEraOffset(-1), 0);
    EXPECT_EQ(modernEraOffset(5), 0);

    const struct {
        int n, offset;
        const char *western;
    } toWestern[] = {
        {1, 1867, "1868年"},
        {45, 1867, "1912年"},
        {1, 1911, "1912年"},
        {15, 1911, "1926年"},
        {64, 1925, "1989年"},
        {31, 1988, "2019年"},
        {1, 2018, "2019年"},
        // Year 0 and below are plain sums, as the field shows them until the key is released.
        {0, 1988, "1988年"},
        {-2000, 1988, "-12年"},
        {-5, 0, "-5年"},
        {INT_MAX, 2018, "2147485665年"},
        {INT_MIN, 1867, "-2147481781年"},
    };
    for (const auto &c : toWestern) {
        SCOPED_TRACE(std::to_string(c.n) + " + " + std::to_string(c.offset));
        EXPECT_EQ(toUtf8(modernEraToWesternText(c.n, c.offset)), c.western);
    }

    const struct {
        int y, offset;
        const char *text;
    } toEra[] = {
        {1867, 1867, "--------"},
        {1868, 1867, "元年"},
        {1912, 1867, "45年"},
        {1911, 1911, "--------"},
        {1912, 1911, "元年"},
        {1926, 1911, "15年"},
        {1926, 1925, "元年"},
        {1989, 1925, "64年"},
        {1989, 1988, "元年"},
        {2019, 1988, "31年"},
        {2018, 2018, "--------"},
        {2019, 2018, "元年"},
        {2026, 2018, "8年"},
        {0, 1867, "--------"},
        {-1, 1867, "--------"},
        {INT_MIN, 2018, "--------"},
        {INT_MAX, 1867, "2147481780年"},
    };
    for (const auto &c : toEra) {
        SCOPED_TRACE(std::to_string(c.y) + " - " + std::to_string(c.offset));
        EXPECT_EQ(toUtf8(westernToModernEraText(c.y, c.offset)), c.text);
    }
}

TEST(EraToWestern, ConvertsAnEraYearAcrossTheStartOfTheCalendar)
{
    const struct {
        const char *era;
        int n;
        const char *text;
    } cases[] = {
        {"平成", 1, "平成元年 → 1989年"},
        {"平成", 12, "平成12年 → 2000年"},
        {"平成", 31, "平成31年 → 2019年"},
        {"令和", 1, "令和元年 → 2019年"},
        {"明治", 45, "明治45年 → 1912年"},
        // Year 0 and below count back from the era's first year.
        {"平成", 0, "平成0年 → 1988年"},
        {"平成", -1, "平成-1年 → 1987年"},
        {"神武天皇", 1, "神武天皇元年 → 紀元前660年"},
        {"神武天皇", 660, "神武天皇660年 → 紀元前1年"},
        {"神武天皇", 661, "神武天皇661年 → 1年"},
        {"垂仁天皇", 29, "垂仁天皇29年 → 紀元前1年"},
        {"垂仁天皇", 30, "垂仁天皇30年 → 1年"},
        {"令和", INT_MAX, "令和2147483647年 → 2147485665年"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.era) + " " + std::to_string(c.n));
        EXPECT_EQ(toUtf8(eraToWesternText(table()[indexOf(c.era)], c.n)), c.text);
    }
}

TEST(EraKey, NamesAnEraByItsNameAndReadingAndTheFirstDuplicateWins)
{
    EXPECT_EQ(toUtf8(eraKey(table()[indexOf("昭和")])), "昭和[しょうわ]");
    EXPECT_EQ(toUtf8(eraKey(era(0, "", ""))), "[]");

    TCalDataArray eras = table();
    eras.push_back(era(2100, "平成", "へいせい"));
    const struct {
        const char *text;
        std::optional<std::size_t> found;
    } cases[] = {
        {"昭和[しょうわ]", indexOf("昭和")},
        {"平成[へいせい]", indexOf("平成")}, // not the copy at the end
        {"神武天皇[じんむてんのう]", 0},
        {"昭和", std::nullopt},
        {"昭和[しょうわ", std::nullopt},
        {"昭和[しょうわ] ", std::nullopt},
        {"昭和[しょうわ)", std::nullopt},
        {"昭和(しょうわ]", std::nullopt},
        {"昭和[しょうや]", std::nullopt},
        {"昭[和しょうわ]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findEraByKey(eras, u16(c.text)), c.found);
    }
    EXPECT_EQ(findEraByKey({}, u"昭和[しょうわ]"), std::nullopt);
}

TEST(WesternToEra, FindsTheEraInForceAndCountsItsYears)
{
    const struct {
        std::int64_t y;
        const char *current;
        std::int64_t e; // y as a year of that era
    } cases[] = {
        {2000, "平成", 12},
        {1989, "平成", 1},
        {1988, "昭和", 63},
        {2019, "令和", 1},
        {2018, "平成", 30},
        {1926, "昭和", 1},
        {1925, "大正", 14},
        {1912, "大正", 1},
        {1868, "明治", 1},
        {1867, "天平勝宝", 1119},
        // Three eras in one year: the last to begin is current.
        {749, "天平勝宝", 1},
        {748, "天平", 20},
        // Before the second era, the first is current, even before it began.
        {-30, "神武天皇", 631},
        {-660, "神武天皇", 1},
        {-661, "神武天皇", 0},
        {-5000, "神武天皇", -4339},
        // No year 0 between 紀元前1年 and 西暦1年.
        {-29, "垂仁天皇", 1},
        {-1, "垂仁天皇", 29},
        {0, "垂仁天皇", 29},
        {1, "垂仁天皇", 30},
        {70, "垂仁天皇", 99},
        {71, "景行天皇", 1},
        {INT64_C(3000000000), "令和", INT64_C(2999997982)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        const auto current = currentEraIndex(table(), c.y);
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(toUtf8(table()[*current].Wagou), c.current);
        EXPECT_EQ(eraYearOf(table()[*current], c.y), c.e);
    }
    EXPECT_EQ(currentEraIndex({}, 2000), std::nullopt);
    EXPECT_EQ(currentEraIndex({era(1989, "平成", "へいせい")}, 1000), 0u);

    // The walk stops at an era that began before the one above it.
    const TCalDataArray outOfOrder = {era(1868, "明治", "めいじ"), era(1989, "平成", "へいせい"),
        era(1912, "大正", "たいしょう"), era(2019, "令和", "れいわ")};
    EXPECT_EQ(currentEraIndex(outOfOrder, 2000), 1u);
    EXPECT_EQ(currentEraIndex(outOfOrder, 2020), 1u);
    EXPECT_EQ(currentEraIndex(outOfOrder, 1900), 0u);
}

TEST(WesternToEra, WritesEachListingLineAndKeepsTheRangeInsideTheTable)
{
    const TCalData reiwa = era(2019, "令和", "れいわ");
    const struct {
        std::int64_t e;
        const char *line;
    } lines[] = {
        {1, "令和元年"},
        {2, "令和2年"},
        {0, "1年後に令和元年"},
        {-2, "3年後に令和元年"},
        {INT64_C(5000000000), "令和5000000000年"},
    };
    for (const auto &c : lines) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(toUtf8(eraListingLine(reiwa, c.e)), c.line);
    }

    const struct {
        std::size_t count, current;
        int before, after;
        std::size_t first, listed;
    } ranges[] = {
        {10, 5, 0, 0, 5, 1},
        {10, 5, 2, 3, 3, 6},
        {10, 0, 3, 0, 0, 1},
        {10, 9, 0, 4, 9, 1},
        {10, 2, 2, 7, 0, 10},
        {10, 5, 500, 500, 0, 10},
        {1, 0, 0, 0, 0, 1},
        {1, 0, 9, 9, 0, 1},
        // Counts below zero list nothing rather than reach past the current era.
        {10, 5, -1, 0, 6, 0},
        {10, 5, 0, -1, 5, 0},
        {10, 5, INT_MIN, INT_MIN, 5, 0},
        {10, 5, INT_MAX, INT_MAX, 0, 10},
    };
    for (const auto &c : ranges) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.count) + ", "
            + std::to_string(c.before) + " before, " + std::to_string(c.after) + " after");
        const ListingRange range = listingRange(c.count, c.current, c.before, c.after);
        EXPECT_EQ(range.count, c.listed);
        if (c.listed > 0) {
            EXPECT_EQ(range.first, c.first);
        }
    }
}

TEST(YearField, NormalizesTheTextToItsValue)
{
    const struct {
        const char *text;
        std::optional<int> value;
    } cases[] = {
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"－", std::nullopt}, // a sign alone as an input method commits it
        {"ー", std::nullopt},
        {"0", 0},
        {"-0", 0},
        {"+12", 12},
        {"2000", 2000},
        {"-660", -660},
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        // Not an integer: the field reads as 1.
        {"2147483648", 1},
        {"--1", 1},
        {" 12", 1},
        {"12年", 1},
        {"２０００", 1},
        {"abc", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(normalizedFieldValue(u16(c.text)), c.value);
    }
}

TEST(EraSearch, FindsAsWrittenFirstThenFoldedAndListsInItemOrder)
{
    std::vector<std::u16string> keys;
    for (const TCalData &e : table())
        keys.push_back(eraKey(e));
    keys.push_back(u"ＡＢＣ[エービーシー]");
    const EraSearch search(keys);

    const struct {
        const char *text;
        std::optional<std::size_t> found;
    } finds[] = {
        {"昭和", indexOf("昭和")},
        {"[しょうわ]", indexOf("昭和")},
        {"showa", indexOf("昭和")},
        {"ショウワ", indexOf("昭和")},
        {"ｼｮｰﾜ", indexOf("昭和")},
        {"しょわ", indexOf("昭和")}, // the long vowel left out
        {"ウワ", indexOf("昭和")}, // folded, held by the reading as written only (しょうわ, not しょわ)
        {"Heisei", indexOf("平成")},
        {"tenpyou", indexOf("天平")},
        {"天平", indexOf("天平")},
        {"勝宝", indexOf("天平勝宝")},
        {"abc", 11},
        {"えーびー", 11},
        // Only the folded form as written holds it (ええびいしい]), not the shortened one (えびし]).
        {"いしい]", 11},
        {"ＡＢＣ", 11},
        {"", std::nullopt},
        {"xyz", std::nullopt},
        {"\n", std::nullopt},
        {"昭和[しょうわ]\n平成", std::nullopt},
    };
    for (const auto &c : finds) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(search.find(u16(c.text)), c.found);
    }

    const struct {
        const char *text;
        std::size_t limit;
        std::vector<std::size_t> first;
        std::size_t total;
    } matches[] = {
        {"天平", 50, {3, 4, 5}, 3},
        {"天平", 2, {3, 4}, 3},
        {"tenpyou", 50, {3, 4, 5}, 3},
        {"天皇", 1, {0}, 3},
        {"てんのう", 0, {}, 3},
        {"しょう", 50, {5, 7, 8}, 3},
        {"", 50, {}, 0},
        {"xyz", 50, {}, 0},
    };
    for (const auto &c : matches) {
        SCOPED_TRACE(std::string(c.text) + " at most " + std::to_string(c.limit));
        const EraSearch::Matches found = search.matching(u16(c.text), c.limit);
        EXPECT_EQ(found.first, c.first);
        EXPECT_EQ(found.total, c.total);
    }
    EXPECT_EQ(EraSearch().find(u"昭和"), std::nullopt);
    EXPECT_EQ(EraSearch().matching(u"昭和", 50).total, 0u);
}

TEST(EraSearch, WritesTheCandidateLines)
{
    EXPECT_EQ(toUtf8(eraCandidateLine(table()[indexOf("昭和")])), "昭和[しょうわ]  1926年");
    EXPECT_EQ(toUtf8(eraCandidateLine(table()[0])), "神武天皇[じんむてんのう]  紀元前660年");
    EXPECT_EQ(toUtf8(moreCandidatesLine(1)), "…ほか1件");
    EXPECT_EQ(toUtf8(moreCandidatesLine(240)), "…ほか240件");
}

// The folded searches each stop at their own first match; the Enter search takes the first item
// of them all, here the one that only the shortened forms (しょわ) match.
TEST(EraSearch, FindsTheFirstItemWhicheverFoldedFormMatches)
{
    const EraSearch search({u"しょわ", u"しょうわ"});
    EXPECT_EQ(search.find(u"ショウワ"), 0u);
    EXPECT_EQ(search.find(u"しょうわ"), 1u);
}

// The search starts from the rarest unit of the text, by counts of every UTF-16 unit: the first
// and the last are counted too, and an empty text still finds nothing.
TEST(EraSearch, CountsEveryUnitAndFindsNothingForAnEmptyText)
{
    using namespace std::string_literals;
    const EraSearch search({u"a\0b"s, u"c\uFFFF"s});
    EXPECT_EQ(search.find(u"\0"s), 0u);
    EXPECT_EQ(search.find(u"\uFFFF"), 1u);
    EXPECT_EQ(search.matching(u"\0"s, 50).total, 1u);
    EXPECT_EQ(search.find(u""), std::nullopt);
}
