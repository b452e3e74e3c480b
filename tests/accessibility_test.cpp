// What a screen reader announces for the program's controls.

#include "eralist.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRadioButton>

class Accessibility : public EraListTest {
protected:
    void SetUp() override
    {
        startWith({QStringLiteral("1868,明治,めいじ")});
        // The date tab builds its controls when it is first shown.
        showTab(QStringLiteral("TabDate"));
        openList();
    }
    static QString announced(QWidget *widget)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        return interface ? interface->text(QAccessible::Name) : QStringLiteral("(none)");
    }
    QString announced(const char *window, const char *name) const
    {
        QWidget *control = in(window, name);
        return control ? announced(control) : QStringLiteral("(missing)");
    }
    QWidget *in(const char *window, const char *name) const
    {
        return findWidget(QString::fromUtf8(window))->findChild<QWidget *>(QString::fromUtf8(name));
    }
    // The names of what labels the control: its label buddies and the group box around it.
    static QStringList labelsOf(QWidget *widget)
    {
        QStringList labels;
        for (const auto &relation :
            QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
            labels.append(relation.first->text(QAccessible::Name));
        return labels;
    }
};

TEST_F(Accessibility, EveryFieldGroupAndButtonHasTheNameASightedUserReads)
{
    // Names come from the label that names a field, or the group box around it.
    const struct {
        const char *window, *control, *name;
    } cases[] = {
        {"FormMain", "PageControl1", "変換の種類"},
        {"FormMain", "GroupBox1", "和暦→西暦"},
        {"FormMain", "GroupBox4", "和暦入力"},
        {"FormMain", "RadioGroup1", "和暦"},
        {"FormMain", "SpinWaYear2", "年"},
        {"FormMain", "GroupBox3", "西暦"},
        {"FormMain", "SpinSeiYear2", "西暦入力"},
        {"FormMain", "GroupBox6", "和暦"},
        {"FormMain", "SpinWaYear", "年"},
        {"FormMain", "EditWaToSei", "和暦→西暦"},
        {"FormMain", "SpinSeiYear", "西暦入力"},
        {"FormMain", "SpinEditBefWaRange", "前"},
        {"FormMain", "SpinEditAftWaRange", "後"},
        {"FormMain", "GroupBox12", "和暦表示範囲"},
        {"FormMain", "MemoWaList", "和暦"},
        {"FormMain", "BtnShowCalData", "和暦情報一覧(I)"},
        {"FormMain", "EditDateText", "日付(D)"},
        {"FormMain", "GroupDateWa", "和暦→西暦"},
        {"FormMain", "SpinDateWaYear", "年"},
        {"FormMain", "SpinDateWaMonth", "月"},
        {"FormMain", "SpinDateWaDay", "日"},
        {"FormMain", "CheckDateWaLeap", "閏月(L)"},
        {"FormMain", "MemoDateWa", "西暦の日付"},
        {"FormMain", "GroupDateSei", "西暦→和暦"},
        {"FormMain", "SpinDateSeiYear", "年"},
        {"FormMain", "CheckDateGregorian", "1582年10月4日以前もグレゴリオ暦で読む(G)"},
        {"FormMain", "MemoDateSei", "和暦の日付"},
        {"FormColData", "GridCalData", "和暦情報一覧"},
        {"FormColData", "ChkAddYear", "年を表示する"},
        {"FormColData", "ChkAllOut", "全ての項目を出力"},
        {"FormColData", "GrpOutEle", "出力項目"},
        {"FormColData", "ChkYear", "元年の年(西暦)"},
        {"FormColData", "ChkWagou", "年号"},
        {"FormColData", "ChkWagouYomi", "読み"},
        {"FormColData", "BtnOutput", "ファイルに出力(O)"},
        {"FormColData", "Button1", "閉じる(C)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(announced(c.window, c.control), QString::fromUtf8(c.name)) << c.control;

    // On Linux a combo box announces its text as its name; its label comes as a relation.
    const QStringList labels = labelsOf(findWidget(QStringLiteral("ComboWareki")));
    EXPECT_TRUE(labels.contains(QStringLiteral("和暦"))) << labels.join(u',').toStdString();
    const QStringList dateLabels = labelsOf(findWidget(QStringLiteral("ComboDateEra")));
    EXPECT_TRUE(dateLabels.contains(QStringLiteral("和暦(E)"))) << dateLabels.join(u',').toStdString();

    QStringList eras;
    for (QRadioButton *button : findWidget(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>())
        eras.append(announced(button));
    EXPECT_EQ(eras, (QStringList {"明治", "大正", "昭和", "平成", "令和"}));
}

// A result label announces the result that it shows, and what it is the result of comes from the
// label beside it or its group box. A result that does not exist shows as dashes and reads 該当なし.
TEST_F(Accessibility, ResultsAnnounceTheirTextAndAreLabelledByWhatTheyAreAbout)
{
    const struct {
        const char *control, *label, *atStart, *after1911;
    } cases[] = {
        {"resAD", "西暦", "1989年", "1989年"},
        {"resMeiji", "明治", "133年", "44年"},
        {"resTaisyou", "大正", "89年", "該当なし"},
        {"resSyouwa", "昭和", "75年", "該当なし"},
        {"resHeisei", "平成", "12年", "該当なし"},
        {"resReiwa", "令和", "該当なし", "該当なし"},
    };
    const auto shown = [&](const char *control) { return textOf(in("FormMain", control)); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(announced("FormMain", c.control), QString::fromUtf8(c.atStart));
        const QStringList labels = labelsOf(in("FormMain", c.control));
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.label))) << labels.join(u',').toStdString();
    }
    EXPECT_EQ(shown("resReiwa"), QStringLiteral("--------"));
    typeInto(findWidget(QStringLiteral("SpinSeiYear2")), QStringLiteral("1911"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(announced("FormMain", c.control), QString::fromUtf8(c.after1911));
    }
    EXPECT_EQ(shown("resTaisyou"), QStringLiteral("--------"));
    // A year with an era reads as it shows again; an age before birth reads 該当なし too.
    typeInto(findWidget(QStringLiteral("SpinSeiYear2")), QStringLiteral("999999"));
    EXPECT_EQ(announced("FormMain", "resReiwa"), shown("resReiwa"));
    EXPECT_EQ(shown("resAgeSei"), QStringLiteral("--------"));
    EXPECT_EQ(announced("FormMain", "resAgeSei"), QStringLiteral("該当なし"));
}
