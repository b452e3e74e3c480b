// 干支 and age of the first tab's two Western years, through the main window's widgets, with the
// current year set by the test.

#include "firsttab.h"

#include <currentyear.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QTest>

namespace {

// Not the clock's year, so that a result taken from the clock shows.
constexpr int thisYear = 2031;

} // namespace

// Runs the first tab tests with the current year fixed at 2031.
class EtoAndAge : public FirstTabTest {
protected:
    void SetUp() override
    {
        // The override comes before the base setup so that the rows computed at start-up already
        // measure ages from 2031.
        overrideCurrentYear(thisYear);
        FirstTabTest::SetUp();
    }
};

TEST_F(EtoAndAge, StartUpShowsBothYears)
{
    // 2031 - 1989 = 42 full years, 41 before the birthday, and one more, 43, for 数え.
    EXPECT_EQ(label("resEtoAD"), QStringLiteral("己巳（つちのとみ）"));
    EXPECT_EQ(label("resAgeAD"), QStringLiteral("満42歳（誕生日前は41歳）・数え43歳"));
    EXPECT_EQ(label("resEtoSei"), QStringLiteral("庚辰（かのえたつ）"));
    EXPECT_EQ(label("resAgeSei"), QStringLiteral("満31歳（誕生日前は30歳）・数え32歳"));
}

TEST_F(EtoAndAge, FollowTheWesternYearTyped)
{
    const struct {
        QString typed;
        const char *eto;
        const char *age;
    } cases[] = {
        {QStringLiteral("1989"), "己巳（つちのとみ）", "満42歳（誕生日前は41歳）・数え43歳"},
        {QStringLiteral("2026"), "丙午（ひのえうま）", "満5歳（誕生日前は4歳）・数え6歳"},
        {QStringLiteral("2000"), "庚辰（かのえたつ）", "満31歳（誕生日前は30歳）・数え32歳"},
        {QStringLiteral("1"), "辛酉（かのととり）", "--------"},
        {QStringLiteral("-1"), "庚申（かのえさる）", "--------"},
        // 0 stands for 紀元前1年, as in the listing.
        {QStringLiteral("0"), "庚申（かのえさる）", "--------"},
        {QStringLiteral("-660"), "辛酉（かのととり）", "--------"},
        {QString::number(thisYear + 1), "壬子（みずのえね）", "--------"},
        {QString::number(thisYear), "辛亥（かのとい）", "満0歳・数え1歳"},
        {QString::number(thisYear - 1), "庚戌（かのえいぬ）", "満1歳（誕生日前は0歳）・数え2歳"},
        {QString::number(thisYear - 150), "辛巳（かのとみ）", "満150歳（誕生日前は149歳）・数え151歳"},
        {QString::number(thisYear - 151), "庚辰（かのえたつ）", "--------"},
        // A sign alone is an unfinished number: the rows keep what they showed.
        {QStringLiteral("-"), "庚辰（かのえたつ）", "--------"},
    };
    // Ages show only for years from 2031 - 150 = 1881 up to 2031, and 0 and -1 both give 庚申, the
    // sign one step before the 辛酉 of year 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(westernYear, c.typed);
        // Asserting here stops the loop if the field alters or rejects a text, since the rows
        // would then follow some other year.
        ASSERT_EQ(westernYear->text(), c.typed);
        EXPECT_EQ(label("resEtoSei"), QString::fromUtf8(c.eto));
        EXPECT_EQ(label("resAgeSei"), QString::fromUtf8(c.age));
    }
    // An empty field leaves the rows as they were.
    typeInto(westernYear, QString());
    EXPECT_EQ(label("resEtoSei"), QStringLiteral("庚辰（かのえたつ）"));
    // The other row keeps to its own year.
    EXPECT_EQ(label("resEtoAD"), QStringLiteral("己巳（つちのとみ）"));
}

TEST_F(EtoAndAge, FollowTheEraYearChosen)
{
    const struct {
        const char *era;
        const char *typed;
        const char *western;
        const char *eto;
        const char *age;
    } cases[] = {
        {"平成", "1", "1989年", "己巳（つちのとみ）", "満42歳（誕生日前は41歳）・数え43歳"},
        {"令和", "8", "2026年", "丙午（ひのえうま）", "満5歳（誕生日前は4歳）・数え6歳"},
        {"昭和", "35", "1960年", "庚子（かのえね）", "満71歳（誕生日前は70歳）・数え72歳"},
        {"明治", "1", "1868年", "戊辰（つちのえたつ）", "--------"},
        {"令和", "14", "2032年", "壬子（みずのえね）", "--------"},
    };
    // 令和 14 is 2032, a year after 2031, so its age shows dashes.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.era) + c.typed);
        choose(QString::fromUtf8(c.era));
        typeInto(eraYear, QString::fromUtf8(c.typed));
        EXPECT_EQ(label("resAD"), QString::fromUtf8(c.western));
        EXPECT_EQ(label("resEtoAD"), QString::fromUtf8(c.eto));
        EXPECT_EQ(label("resAgeAD"), QString::fromUtf8(c.age));
    }
    // Another era chosen recomputes the row at once.
    choose(QStringLiteral("平成"));
    EXPECT_EQ(label("resEtoAD"), QStringLiteral("壬午（みずのえうま）"));
    EXPECT_EQ(label("resAgeAD"), QStringLiteral("満29歳（誕生日前は28歳）・数え30歳"));
}

TEST_F(EtoAndAge, LongestTextsShowWholeInsideTheGroup)
{
    // 癸未（みずのとひつじ） is the longest sign, a birth 150 years ago the longest age.
    typeInto(westernYear, QStringLiteral("2003"));
    choose(QStringLiteral("明治"));
    // 明治 year 2031 - 150 - 1867 = 14 is 1868 + 13 = 1881, exactly 150 years before 2031.
    typeInto(eraYear, QString::number(thisYear - 150 - 1867));
    ASSERT_EQ(label("resEtoSei"), QStringLiteral("癸未（みずのとひつじ）"));
    ASSERT_EQ(label("resAgeAD"), QStringLiteral("満150歳（誕生日前は149歳）・数え151歳"));

    // The group must fit its page, stay clear of the two groups above it, and show each label
    // inside it, unclipped, in the shared font and overlapping no other label.
    auto *group = find<QGroupBox>(QStringLiteral("GroupBox13"));
    const QRect page = group->parentWidget()->rect();
    EXPECT_TRUE(page.contains(group->geometry()));
    for (const char *above : {"GroupBox1", "GroupBox2"})
        EXPECT_FALSE(findWidget(QString::fromUtf8(above))->geometry().intersects(group->geometry())) << above;
    const QRect inside = group->contentsRect();
    for (QLabel *text : group->findChildren<QLabel *>()) {
        SCOPED_TRACE(text->objectName().toStdString());
        EXPECT_TRUE(inside.contains(text->geometry()));
        // A label narrower than its text's advance would cut the text off.
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()));
        EXPECT_EQ(text->font(), find<QLabel>(QStringLiteral("resMeiji"))->font());
        for (QLabel *other : group->findChildren<QLabel *>()) {
            if (other != text) {
                EXPECT_FALSE(other->geometry().intersects(text->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(EtoAndAge, EachResultIsNamedByTheLabelBesideIt)
{
    const struct {
        const char *result, *label;
    } cases[] = {
        {"resEtoAD", "干支"},
        {"resAgeAD", "年齢"},
        {"resEtoSei", "干支"},
        {"resAgeSei", "年齢"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        // Results are checked through the accessibility interface, where the widgets naming a
        // result are those in its Label relations.
        QAccessibleInterface *result
            = QAccessible::queryAccessibleInterface(findWidget(QString::fromUtf8(c.result)));
        ASSERT_TRUE(result);
        QStringList labels;
        // relation.first is the labelling widget's interface, and its Name is the label's text.
        for (const auto &relation : result->relations(QAccessible::Label))
            labels.append(relation.first->text(QAccessible::Name));
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.label))) << labels.join(u',').toStdString();
    }
}
