// The quick conversion with the modern eras on the first tab, through the main window's widgets.

#include "firsttab.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QTest>

class ModernEras : public FirstTabTest {
protected:
    // In the same order, Meiji to Reiwa, as the expected lists of ShowsAWesternYearInEveryEra, so
    // whole lists compare at once.
    QStringList eraLabels() const
    {
        return {label("resMeiji"), label("resTaisyou"), label("resSyouwa"), label("resHeisei"),
            label("resReiwa")};
    }
};

TEST_F(ModernEras, StartsWithHeiseiOneAnd2000)
{
    EXPECT_EQ(label("resAD"), QStringLiteral("1989年"));
    // Western year 2000 read in each era; Reiwa shows dashes because 2000 comes before it, while
    // Heisei 1 gives 1989 in resAD.
    EXPECT_EQ(eraLabels(), (QStringList {"133年", "89年", "75年", "12年", "--------"}));
    const QStringList names
        = {label("meiji"), label("taisyou"), label("syouwa"), label("heisei"), label("reiwa")};
    EXPECT_EQ(names, (QStringList {"明治", "大正", "昭和", "平成", "令和"}));
}

TEST_F(ModernEras, ConvertsAnEraYearToAWesternYear)
{
    const struct {
        const char *era;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"平成", "12", "2000年"},
        {"令和", "8", "2026年"},
        {"明治", "1", "1868年"},
        {"大正", "15", "1926年"},
        {"昭和", "64", "1989年"},
    };
    // Each case chooses its era before typing, so the year is read in that era: Heisei 12 is 1989
    // + 12 − 1 = 2000, and Reiwa 8 is 2019 + 7 = 2026.
    for (const auto &c : cases) {
        choose(QString::fromUtf8(c.era));
        typeInto(eraYear, QString::fromUtf8(c.typed));
        EXPECT_EQ(label("resAD"), QString::fromUtf8(c.shown)) << c.era << c.typed;
    }
}

// The year stays typed while only the era changes, so resAD must follow the selection alone: Showa
// 3 is 1926 + 2 = 1928, then Reiwa 3 is 2021.
TEST_F(ModernEras, NewSelectionRecomputesAtOnce)
{
    typeInto(eraYear, QStringLiteral("3"));
    choose(QStringLiteral("昭和"));
    EXPECT_EQ(label("resAD"), QStringLiteral("1928年"));
    choose(QStringLiteral("令和"));
    EXPECT_EQ(label("resAD"), QStringLiteral("2021年"));
}

// An era's first year reads 元年, not 1年, as 1912 shows for Taisho; years before an era's start show
// dashes.
TEST_F(ModernEras, ShowsAWesternYearInEveryEra)
{
    const struct {
        const char *typed;
        QStringList shown;
    } cases[] = {
        {"1911", {"44年", "--------", "--------", "--------", "--------"}},
        {"1912", {"45年", "元年", "--------", "--------", "--------"}},
        {"2019", {"152年", "108年", "94年", "31年", "元年"}},
        {"2026", {"159年", "115年", "101年", "38年", "8年"}},
    };
    for (const auto &c : cases) {
        typeInto(westernYear, QString::fromUtf8(c.typed));
        EXPECT_EQ(eraLabels(), c.shown) << c.typed;
    }
}

// 0 is no year of an era: an error until the key's release raises it to 1.
TEST_F(ModernEras, ZeroIsAnErrorUntilTheKeyIsReleased)
{
    // Ctrl+A selects the field's text, so the 0 then typed replaces all of it.
    QTest::keyClick(eraYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyPress(eraYear, '0');
    // Between the press and the release, the 0 stands and both labels show the error.
    EXPECT_EQ(label("resAD"), QStringLiteral("範囲外"));
    EXPECT_EQ(label("resEtoAD"), QStringLiteral("年「0」は範囲外です: 1から999999までです。"));
    QTest::keyRelease(eraYear, '0');
    EXPECT_EQ(eraYear->text(), QStringLiteral("1"));
    EXPECT_EQ(label("resAD"), QStringLiteral("1989年"));
    EXPECT_EQ(label("resEtoAD"), QStringLiteral("己巳（つちのとみ）"));
}
