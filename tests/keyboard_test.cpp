// The keyboard: Tab and Shift+Tab walk each window's controls in the order of its layout table,
// the radio group takes its keys as a Windows radio group does, and the grid keeps Tab for its
// cells.

#include "eralist.h"

#include <formcoldata.h>
#include <formmain.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <map>

namespace {

// A control of a window's table, as the walk needs it.
struct TableControl {
    QString parent;
    int tabOrder;
    bool takesFocus; // fields, buttons, boxes, lists and the page control's tabs
    bool takesTab; // Tab moves within it (the grid's cells); Ctrl+Tab leaves it
};

// The controls of a window's table, and of the tables of its parts.
template <class... Owners> std::map<QString, TableControl> tableControls()
{
    std::map<QString, TableControl> controls;
    const auto add = [&]<class Owner>(std::span<const TControlRow<Owner>> rows) {
        for (const TControlRow<Owner> &row : rows) {
            std::visit(
                [&]<class Control>(Control *Owner::*) {
                    constexpr bool container
                        = std::is_same_v<Control,
                              TLabel> || std::is_same_v<Control, TGroupBox> || std::is_same_v<Control, TTabSheet>;
                    controls[QString::fromUtf8(row.name)] = {QString::fromUtf8(row.parent), row.tabOrder,
                        !container, std::is_same_v<Control, TStringGrid>};
                },
                row.member);
        }
    };
    (add(Owners::controlRows()), ...);
    return controls;
}

// The controls that Tab reaches in the window, in the order that its table gives: each parent's
// tab stops by their tab order, and a container's controls in the container's place. A control
// that is hidden or disabled just now is passed over with all it holds.
QStringList expectedChain(QWidget *window, const std::map<QString, TableControl> &controls)
{
    std::map<QString, std::vector<QString>> children;
    for (const auto &[name, control] : controls)
        children[control.parent].push_back(name);
    QStringList chain;
    const auto visit = [&](const auto &self, const QString &parent) -> void {
        std::vector<QString> &inside = children[parent];
        // Controls that are no tab stops (-1) come last, their contents still walked.
        std::stable_sort(inside.begin(), inside.end(), [&](const QString &a, const QString &b) {
            return unsigned(controls.at(a).tabOrder) < unsigned(controls.at(b).tabOrder);
        });
        for (const QString &name : inside) {
            QWidget *widget = window->findChild<QWidget *>(name);
            if (!widget || !widget->isVisibleTo(window) || !widget->isEnabled())
                continue;
            if (controls.at(name).takesFocus && controls.at(name).tabOrder >= 0)
                chain.append(name);
            self(self, name);
        }
    };
    visit(visit, window->objectName());
    return chain;
}

// The control that holds the focus, by its table name; an item of the radio group that is not
// the selected one is told apart.
QString focusedControl(QWidget *window, const std::map<QString, TableControl> &controls)
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *w = focus; w && w != window; w = w->parentWidget()) {
        if (!controls.contains(w->objectName()))
            continue;
        auto *item = qobject_cast<QRadioButton *>(focus);
        if (item && !item->isChecked())
            return w->objectName() + QStringLiteral(" (unselected item ") + item->text() + u')';
        return w->objectName();
    }
    return QStringLiteral("(outside the window's controls)");
}

void activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace

class Keyboard : public EraListTest {
protected:
    void SetUp() override
    {
        startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1989,平成,へいせい")});
    }

    // Presses Tab (Shift+Tab going back) as often as the chain is long, from its first control,
    // and names the control that has the focus after each press. Ctrl goes with Tab in a control
    // that keeps Tab for itself.
    QStringList walk(QWidget *window, const std::map<QString, TableControl> &controls,
        const QStringList &chain, bool forward) const
    {
        window->findChild<QWidget *>(chain.first())->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            const QString at = focusedControl(window, controls);
            Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
            if (controls.contains(at) && controls.at(at).takesTab)
                modifiers |= Qt::ControlModifier;
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
            visited.append(focusedControl(window, controls));
        }
        return visited;
    }

    void expectTabWalks(QWidget *window, const std::map<QString, TableControl> &controls)
    {
        activate(window);
        const QStringList chain = expectedChain(window, controls);
        ASSERT_GE(chain.size(), 3) << chain.join(u' ').toStdString();
        QStringList forward = chain.mid(1);
        forward.append(chain.first());
        QStringList back = chain;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(walk(window, controls, chain, true), forward);
        EXPECT_EQ(walk(window, controls, chain, false), back);
    }

    QWidget *mainWindow() const { return findWidget(QStringLiteral("FormMain")); }
    QTabWidget *pages() const { return find<QTabWidget>(QStringLiteral("PageControl1")); }
    QRadioButton *item(const QString &text) const
    {
        for (auto *button : find<QGroupBox>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    QString resAD() const { return find<QLabel>(QStringLiteral("resAD"))->text(); }
};

TEST_F(Keyboard, TabWalksEveryControlOfEachWindowInTheOrderOfItsTable)
{
    const auto mainControls = tableControls<TFormMain, TDateTab>();
    const auto listControls = tableControls<TFormColData>();
    {
        SCOPED_TRACE("main window, first tab, at start-up");
        expectTabWalks(mainWindow(), mainControls);
    }
    {
        SCOPED_TRACE("main window, second tab");
        showTab(QStringLiteral("TabSheet1"));
        expectTabWalks(mainWindow(), mainControls);
        EXPECT_EQ(
            find<QPlainTextEdit>(QStringLiteral("MemoWaList"))->toPlainText(), QStringLiteral("平成12年"));
    }
    {
        SCOPED_TRACE("main window, date tab");
        showTab(QStringLiteral("TabDate"));
        expectTabWalks(mainWindow(), mainControls);
    }
    openList();
    {
        SCOPED_TRACE("era list window");
        expectTabWalks(list, listControls);
    }
    {
        SCOPED_TRACE("era list window with the column boxes shown");
        click("ChkAllOut");
        ASSERT_TRUE(inList("GrpOutEle")->isVisible());
        expectTabWalks(list, listControls);
    }
}

TEST_F(Keyboard, TabReachesTheSelectedEraBeforeAnyClick)
{
    activate(mainWindow());
    find<QWidget>(QStringLiteral("SpinWaYear2"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), item(QStringLiteral("平成")));
    pages()->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), item(QStringLiteral("平成")));
}

// From the tab bar, Tab goes to the first control of the page shown.
TEST_F(Keyboard, TabFromTheTabBarReachesThePagesFirstControl)
{
    activate(mainWindow());
    const struct {
        const char *page;
        const char *first;
    } cases[] = {{"TabSheet1", "SpinWaYear"}, {"TabDate", "EditDateText"}, {"TabNormal", "RadioGroup1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        showTab(QString::fromUtf8(c.page));
        pages()->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(
            focusedControl(mainWindow(), tableControls<TFormMain, TDateTab>()), QString::fromUtf8(c.first));
    }
}

// The date tab's access keys: Alt and the underlined letter go to the field that the label
// names, and toggle a check box.
TEST_F(Keyboard, TheDateTabsAccessKeysReachItsFields)
{
    activate(mainWindow());
    showTab(QStringLiteral("TabDate"));
    const auto controls = tableControls<TFormMain, TDateTab>();
    const struct {
        Qt::Key key;
        const char *focused;
    } cases[] = {{Qt::Key_E, "ComboDateEra"}, {Qt::Key_D, "EditDateText"}, {Qt::Key_L, "CheckDateWaLeap"},
        {Qt::Key_G, "CheckDateGregorian"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focused);
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(focusedControl(mainWindow(), controls), QString::fromUtf8(c.focused));
    }
    // A button's access key clicks it as a short press does, after its animation.
    for (const char *box : {"CheckDateWaLeap", "CheckDateGregorian"}) {
        auto *button = find<QAbstractButton>(QString::fromUtf8(box));
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isChecked(); })) << box;
    }
}

TEST_F(Keyboard, ArrowKeysSelectTheNextOrPreviousEraRoundTheGroup)
{
    activate(mainWindow());
    item(QStringLiteral("平成"))->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        const char *selected;
        const char *resAD;
    } cases[] = {
        {Qt::Key_Down, "令和", "2019年"},
        {Qt::Key_Down, "明治", "1868年"},
        {Qt::Key_Up, "令和", "2019年"},
        {Qt::Key_Left, "平成", "1989年"},
        {Qt::Key_Right, "令和", "2019年"},
        {Qt::Key_Right, "明治", "1868年"},
        {Qt::Key_Right, "大正", "1912年"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QRadioButton *selected = item(QString::fromUtf8(c.selected));
        EXPECT_TRUE(selected->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), selected);
        EXPECT_EQ(resAD(), QString::fromUtf8(c.resAD));
    }
    // Tab goes on from the group, and Shift+Tab comes back to the item now selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(QStringLiteral("SpinWaYear2")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), item(QStringLiteral("大正")));
}

TEST_F(Keyboard, GridKeepsTabForItsCellsAndCtrlTabLeavesIt)
{
    openList();
    activate(list);
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const auto current = [&] { return std::pair(grid->currentIndex().row(), grid->currentIndex().column()); };
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(current(), std::pair(0, 1));
    grid->setCurrentIndex(grid->model()->index(1, 2));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(current(), std::pair(0, 0));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(current(), std::pair(1, 2));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), inList("ChkAllOut"));
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), inList("Button1"));
}

// The memo on the second tab shows that it has the focus as the year fields do: its frame takes
// the colour of a focused field's frame, and gives it up with the focus.
TEST_F(Keyboard, MemoShowsItsFocusAsTheFieldsDo)
{
    activate(mainWindow());
    showTab(QStringLiteral("TabSheet1"));
    QWidget *memo = find<QWidget>(QStringLiteral("MemoWaList"));
    QWidget *field = find<QWidget>(QStringLiteral("SpinSeiYear"));
    // The colour of the frame's left edge, halfway down, which no text or caret reaches.
    const auto edge
        = [](QWidget *widget) { return widget->grab().toImage().pixelColor(0, widget->height() / 2).name(); };
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    const QString focusedField = edge(field);
    const QString memoWithout = edge(memo);
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(memo->hasFocus());
    EXPECT_EQ(edge(memo), focusedField);
    EXPECT_NE(edge(memo), memoWithout);
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edge(memo), memoWithout);
    EXPECT_EQ(edge(field), focusedField);
}
