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
        openList();
    }
    static QString announced(QWidget *widget)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        return interface ? interface->text(QAccessible::Name) : QStringLiteral("(none)");
    }
    QString announced(const char *window, const char *name) const
    {
        QWidget *control
            = findWidget(QString::fromUtf8(window))->findChild<QWidget *>(QString::fromUtf8(name));
        return control ? announced(control) : QStringLiteral("(missing)");
    }
};

TEST_F(Accessibility, EveryFieldResultAndButtonHasTheNameASightedUserReads)
{
    const struct {
        const char *window, *control, *name;
    } cases[] = {
        {"FormMain", "RadioGroup1", "和暦"},
        {"FormMain", "SpinWaYear2", "年"},
        {"FormMain", "resAD", "西暦"},
        {"FormMain", "SpinSeiYear2", "西暦入力"},
        {"FormMain", "resMeiji", "明治"},
        {"FormMain", "resTaisyou", "大正"},
        {"FormMain", "resSyouwa", "昭和"},
        {"FormMain", "resHeisei", "平成"},
        {"FormMain", "resReiwa", "令和"},
        {"FormMain", "SpinWaYear", "年"},
        {"FormMain", "EditWaToSei", "和暦→西暦"},
        {"FormMain", "SpinSeiYear", "西暦入力"},
        {"FormMain", "SpinEditBefWaRange", "前"},
        {"FormMain", "SpinEditAftWaRange", "後"},
        {"FormMain", "MemoWaList", "和暦"},
        {"FormMain", "BtnShowCalData", "和暦情報一覧(I)"},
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
    QAccessibleInterface *picker
        = QAccessible::queryAccessibleInterface(findWidget(QStringLiteral("ComboWareki")));
    QStringList labels;
    for (const auto &relation : picker->relations(QAccessible::Label))
        labels.append(relation.first->text(QAccessible::Name));
    EXPECT_TRUE(labels.contains(QStringLiteral("和暦"))) << labels.join(u',').toStdString();

    QStringList eras;
    for (QRadioButton *button : findWidget(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>())
        eras.append(announced(button));
    EXPECT_EQ(eras, (QStringList {"明治", "大正", "昭和", "平成", "令和"}));
}
