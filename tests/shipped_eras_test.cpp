// The shipped era data file against ICU's Japanese calendar.

#include "qtprint.h"

#include <eraentry.h>
#include <eratable.h>
#include <stringlist.h>
#include <ustring.h>

#include <QList>
#include <gtest/gtest.h>
#include <unicode/ucal.h>
#include <unicode/udat.h>

namespace {

// An era as the two sources are compared: the Western year of its first year and its name. The
// defaulted == and PrintTo let gtest compare whole lists and print the differences.
struct Era {
    int year;
    QString name;
    friend bool operator==(const Era &, const Era &) = default;
};

void PrintTo(const Era &era, std::ostream *out)
{
    *out << era.year << " " << era.name.toStdString();
}

TCalDataArray shippedTable()
{
    TCalDataArray table;
    loadEraTable(QString::fromUtf8(NENRIN_SHIPPED_ERA_FILE).toStdU16String(), table);
    return table;
}

// Every era of ICU's Japanese calendar, in ICU's order, with the Western year of its first year.
QList<Era> icuEras()
{
    UErrorCode status = U_ZERO_ERROR;
    // Status is shared by all the ICU calls below, and each ICU call does nothing once it holds a
    // failure, so the two checks catch any error. The pattern "Gy" only serves to open a format
    // that gives era names.
    UCalendar *calendar = ucal_open(nullptr, 0, "ja_JP@calendar=japanese", UCAL_DEFAULT, &status);
    UDateFormat *format
        = udat_open(UDAT_PATTERN, UDAT_PATTERN, "ja_JP@calendar=japanese", nullptr, 0, u"Gy", 2, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    QList<Era> eras;
    const int32_t count = udat_countSymbols(format, UDAT_ERAS);
    for (int32_t i = 0; i < count; ++i) {
        UChar name[64];
        const int32_t length = udat_getSymbols(format, UDAT_ERAS, i, name, 64, &status);
        // Clearing, then setting era i and year 1, makes UCAL_EXTENDED_YEAR the Western year that
        // era began; for 令和 the test expects 2019.
        ucal_clear(calendar);
        ucal_set(calendar, UCAL_ERA, i);
        ucal_set(calendar, UCAL_YEAR, 1);
        const int32_t year = ucal_get(calendar, UCAL_EXTENDED_YEAR, &status);
        eras.append({year, QString(reinterpret_cast<const QChar *>(name), length)});
    }
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    udat_close(format);
    ucal_close(calendar);
    return eras;
}

} // namespace

TEST(ShippedEras, MatchIcuJapaneseCalendar)
{
    QList<Era> expected;
    for (const Era &era : icuEras()) {
        // 白鳳 is an unofficial era that the usual era lists leave out.
        if (era.name == QStringLiteral("白鳳"))
            continue;
        // In the years of the two courts ICU lists the eras of both out of order.
        if (era.year >= 1331 && era.year <= 1392)
            continue;
        expected.append(era);
    }
    ASSERT_GT(expected.size(), 200);
    EXPECT_EQ(expected.front(), (Era {645, QStringLiteral("大化")}));
    EXPECT_EQ(expected.back(), (Era {2019, QStringLiteral("令和")}));

    QList<Era> shipped;
    // The shipped table also holds reigns before 645 and entries ending in 天皇 or 皇后. Those, and
    // the two-court years skipped on ICU's side, are left out so both lists cover the same eras.
    for (const TCalData &era : shippedTable())
        if (era.Year >= 645 && !era.Wagou.ends_with(u"天皇") && !era.Wagou.ends_with(u"皇后")
            && (era.Year < 1331 || era.Year > 1392))
            shipped.append({era.Year, QStringView(era.Wagou).toString()});
    EXPECT_EQ(shipped, expected);
}

TEST(ShippedEras, AscendFromJimmuToReiwaWithReadingsAndMarkTheNorthernCourt)
{
    const TCalDataArray table = shippedTable();
    ASSERT_EQ(table.size(), 290u);
    EXPECT_EQ(table.front().Year, -660);
    EXPECT_EQ(toUtf8(table.front().Wagou), "神武天皇");
    EXPECT_EQ(toUtf8(table.back().Wagou), "令和");
    int northern = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_FALSE(table[i].WagouYomi.empty()) << i;
        if (i > 0) {
            // Equal years are allowed, since the table can start more than one entry in the same
            // year.
            EXPECT_LE(table[i - 1].Year, table[i].Year) << toUtf8(table[i].Wagou);
        }
        // The test expects 16 entries marked as the Northern Court.
        northern += table[i].Wagou.ends_with(u"（北朝）");
    }
    EXPECT_EQ(northern, 16);
}
