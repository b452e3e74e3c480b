// The era-to-Western conversion and the era picker, through the main window's widgets.

#include "program.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// Each test starts the program on its own era file; the rows are not in year order and 平成 appears
// twice, so list order, file order and a duplicate can be told apart.
class EraToWestern : public ProgramTest {
protected:
    void SetUp() override
    {
        // Rows are start year, name and reading. A negative start counts before the calendar's
        // start: 垂仁天皇 at -29 gives 紀元前29年 for its first year and 1年 for its 30th, with no year 0
        // between.
        writeEraFile({
            QStringLiteral("-29,垂仁天皇,すいにんてんのう"),
            QStringLiteral("-660,神武天皇,じんむてんのう"),
            QStringLiteral("0,零,れい"),
            QStringLiteral("1868,明治,めいじ"),
            QStringLiteral("1989,平成,へいせい"),
            QStringLiteral("1990,平成,へいせい"),
            QStringLiteral("2019,令和,れいわ"),
        });
        // The file is written before start so that the program reads it while starting, and the
        // assertion stops the test if loading it reported any error.
        start();
        ASSERT_EQ(errors, QStringList());
        combo = find<QComboBox>(QStringLiteral("ComboWareki"));
        year = find<QAbstractSpinBox>(QStringLiteral("SpinWaYear"));
        result = find<QLineEdit>(QStringLiteral("EditWaToSei"));
    }

    // Picks an era from the drop-down list as a user does: open it, move to the row, confirm.
    void pick(int index)
    {
        combo->showPopup();
        // Home moves to the top row whatever is selected, so index counts rows in file order.
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
    }
    // Types into the picker through an input method, as Japanese text is typed.
    void typeInPicker(const QString &text)
    {
        // Select-all and Delete empty the editable text, and the commit string then arrives in one
        // event as finished text, the way an input method delivers kana and kanji.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(combo, &event);
    }

    QComboBox *combo = nullptr;
    QAbstractSpinBox *year = nullptr;
    QLineEdit *result = nullptr;
};

TEST_F(EraToWestern, StartsWithTheFirstEraSelected)
{
    // The list keeps file order and the duplicate row, so 明治 is row 3.
    EXPECT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("明治[めいじ]"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("垂仁天皇[すいにんてんのう]"));
    EXPECT_EQ(result->text(), QStringLiteral("垂仁天皇元年 → 紀元前29年"));
}

TEST_F(EraToWestern, ConvertsEraYearsAcrossTheStartOfTheCalendar)
{
    const struct {
        int era;
        const char *typed;
        const char *shown;
    } cases[] = {
        {3, "1", "明治元年 → 1868年"},
        {3, "45", "明治45年 → 1912年"},
        {0, "28", "垂仁天皇28年 → 紀元前2年"},
        {0, "29", "垂仁天皇29年 → 紀元前1年"},
        {0, "30", "垂仁天皇30年 → 1年"},
        {0, "99", "垂仁天皇99年 → 70年"},
        {1, "660", "神武天皇660年 → 紀元前1年"},
        {1, "661", "神武天皇661年 → 1年"},
        {2, "1", "零元年 → 紀元前1年"},
        {2, "2", "零2年 → 1年"},
        {6, "8", "令和8年 → 2026年"},
        {6, "999999", "令和999999年 → 1002017年"},
    };
    // 令和 999999 is the top of the range: 2019 + 999999 - 1 = 1002017.
    for (const auto &c : cases) {
        pick(c.era);
        typeInto(year, QString::fromUtf8(c.typed));
        EXPECT_EQ(result->text(), QString::fromUtf8(c.shown)) << c.era << " " << c.typed;
    }
}

// A year of 0 or less is an error until the key's release raises it to 1.
TEST_F(EraToWestern, ZeroAndNegativeYearsAreErrorsUntilTheKeyIsReleased)
{
    pick(3);
    QString onPress;
    // With 5 typed, Home and then '-' make -5 on the press, and the result is read before the
    // release.
    typeInto(year, QStringLiteral("5"));
    QTest::keyClick(year, Qt::Key_Home);
    QTest::keyPress(year, '-');
    onPress = result->text();
    QTest::keyRelease(year, '-');
    EXPECT_EQ(onPress, QStringLiteral("年「-5」は範囲外です: 1から999999までです。"));
    EXPECT_EQ(year->text(), QStringLiteral("1"));
    EXPECT_EQ(result->text(), QStringLiteral("明治元年 → 1868年"));

    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyPress(year, '0');
    EXPECT_EQ(result->text(), QStringLiteral("年「0」は範囲外です: 1から999999までです。"));
    QTest::keyRelease(year, '0');
    EXPECT_EQ(year->text(), QStringLiteral("1"));
}

TEST_F(EraToWestern, EmptiedYearKeepsTheResult)
{
    pick(4);
    typeInto(year, QStringLiteral("3"));
    // Emptying the field leaves the last conversion, 1989 + 3 - 1 = 1991.
    typeInto(year, QString());
    EXPECT_EQ(year->text(), QString());
    EXPECT_EQ(result->text(), QStringLiteral("平成3年 → 1991年"));
}

TEST_F(EraToWestern, TypedTextConvertsOnlyWhenItIsAnEraKeyAndDuplicatesUseTheFirst)
{
    typeInto(year, QStringLiteral("2"));
    // 平成 without its reading matches no item's text, so the result stays on the first era with
    // year 2, 紀元前28年.
    typeInPicker(QStringLiteral("平成"));
    EXPECT_EQ(result->text(), QStringLiteral("垂仁天皇2年 → 紀元前28年"));
    typeInPicker(QStringLiteral("平成[へいせい]"));
    EXPECT_EQ(result->text(), QStringLiteral("平成2年 → 1990年"));
    // Row 5 starts in 1990, yet year 2 still gives 1990, which is 1989 + 2 - 1 from the first 平成
    // row.
    pick(5);
    EXPECT_EQ(combo->currentText(), QStringLiteral("平成[へいせい]"));
    EXPECT_EQ(result->text(), QStringLiteral("平成2年 → 1990年"));
}

TEST_F(EraToWestern, EnterFindsTheFirstItemContainingTheText)
{
    const struct {
        const char *typed;
        const char *picked;
        int index;
        const char *shown;
    } cases[] = {
        {"めい", "明治[めいじ]", 3, "明治元年 → 1868年"},
        {"天皇", "垂仁天皇[すいにんてんのう]", 0, "垂仁天皇元年 → 紀元前29年"},
        {"へいせい]", "平成[へいせい]", 4, "平成元年 → 1989年"},
        {"令和[れいわ]", "令和[れいわ]", 6, "令和元年 → 2019年"},
    };
    // 天皇 matches row 0 before 神武天皇, and へいせい] matches row 4 before its duplicate; the whole item
    // text is left selected, and no item is added.
    for (const auto &c : cases) {
        typeInPicker(QString::fromUtf8(c.typed));
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.picked)) << c.typed;
        EXPECT_EQ(combo->currentIndex(), c.index) << c.typed;
        EXPECT_EQ(combo->lineEdit()->selectedText(), combo->currentText()) << c.typed;
        EXPECT_EQ(result->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_EQ(combo->count(), 7);
}

TEST_F(EraToWestern, FailedSearchSaysSoAndKeepsTheResult)
{
    pick(3);
    // An empty text fails just as a missing name does: 検索失敗 is shown and selected, the result
    // keeps 明治元年, and no error is reported.
    for (const char *typed : {"大正", ""}) {
        typeInPicker(QString::fromUtf8(typed));
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), QStringLiteral("検索失敗")) << typed;
        EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("検索失敗")) << typed;
        EXPECT_EQ(result->text(), QStringLiteral("明治元年 → 1868年")) << typed;
    }
    EXPECT_EQ(errors, QStringList());
}
