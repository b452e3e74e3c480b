// The era list window, through its widgets.

#include "eralist.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class EraListWindow : public EraListTest { };

namespace {

const QStringList someEras = {QStringLiteral("-660,神武天皇,じんむてんのう"),
    QStringLiteral("1868,明治,めいじ"), QStringLiteral("1989,平成,へいせい")};

} // namespace

// The window exists after startWith but stays hidden until openList, and opening it leaves the
// main window visible. The year column shows each year with 年 appended, a negative year as -660年.
TEST_F(EraListWindow, FirstShowingFillsTheGridWithEveryEra)
{
    startWith(someEras);
    EXPECT_FALSE(list->isVisible());
    openList();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(findWidget(QStringLiteral("FormMain"))->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("和暦情報一覧"));
    EXPECT_EQ(headers(), (QStringList {"元年の年(西暦)", "年号", "読み"}));
    EXPECT_EQ(column(0), (QStringList {"-660年", "1868年", "1989年"}));
    EXPECT_EQ(column(1), (QStringList {"神武天皇", "明治", "平成"}));
    EXPECT_EQ(column(2), (QStringList {"じんむてんのう", "めいじ", "へいせい"}));
}

// The grid is filled only at the first showing: after an edit, a close and a reopen, the edited
// name is still there and rowCount stays 3, so no rows are added twice.
TEST_F(EraListWindow, ShowingAgainKeepsTheUsersEdits)
{
    startWith(someEras);
    openList();
    editCell(1, 1, QStringLiteral("明治（訂正）"));
    closeList();
    EXPECT_FALSE(list->isVisible());
    openList();
    EXPECT_EQ(column(1), (QStringList {"神武天皇", "明治（訂正）", "平成"}));
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(EraListWindow, YearSuffixComesAndGoesWithTheCheckBox)
{
    startWith({QStringLiteral("1,a,b"), QStringLiteral("2,c,d"), QStringLiteral("3,e,f"),
        QStringLiteral("4,g,h"), QStringLiteral("5,i,j")});
    openList();
    // A typed value is cut at its first 年 when the box is unticked, so "12年3" becomes "12". Text
    // without 年, such as "1868" or "", is left as it is.
    const QStringList typed = {"1868年", "1868", "", "12年3", "2000年"};
    for (int row = 0; row < typed.size(); ++row)
        editCell(row, 0, typed[row]);
    click("ChkAddYear");
    EXPECT_EQ(column(0), (QStringList {"1868", "1868", "", "12", "2000"}));
    editCell(4, 0, QStringLiteral("700"));
    // Ticking the box again appends 年 to every cell, even an empty one ("" becomes "年"). The cut
    // part of "12年3" does not come back, so the value ends as "12年".
    click("ChkAddYear");
    EXPECT_EQ(column(0), (QStringList {"1868年", "1868年", "年", "12年", "700年"}));
    EXPECT_EQ(headers(), (QStringList {"元年の年(西暦)", "年号", "読み"}));
}

TEST_F(EraListWindow, IsCentredOverTheMainWindowAtEveryShowing)
{
    startWith(someEras);
    QWidget *main = findWidget(QStringLiteral("FormMain"));
    // The centring is checked after the list was moved by hand to 10,20 and the main window moved,
    // so each opening places the list again.
    main->move(200, 100);
    openList();
    EXPECT_EQ(list->frameGeometry().center(), main->frameGeometry().center());
    list->move(10, 20);
    closeList();
    main->move(150, 60);
    openList();
    EXPECT_EQ(list->frameGeometry().center(), main->frameGeometry().center());
}

TEST_F(EraListWindow, ResizingKeepsTheAnchoredControlsInPlace)
{
    startWith(someEras);
    openList();
    // After growing by 100 in each direction, the grid takes the extra room. Label3 stays at the
    // top-left, and Button1, ChkAddYear and Label1 move with the right or bottom edge.
    EXPECT_EQ(list->size(), QSize(499, 387));
    EXPECT_EQ(list->minimumSize(), QSize(382, 287));
    list->resize(599, 487);
    EXPECT_EQ(grid->geometry(), QRect(8, 24, 434, 453));
    EXPECT_EQ(inList("Button1")->geometry(), QRect(456, 432, 129, 40));
    EXPECT_EQ(inList("ChkAddYear")->pos(), QPoint(450, 24));
    EXPECT_EQ(inList("Label1")->pos(), QPoint(460, 344));
    EXPECT_EQ(inList("Label3")->pos(), QPoint(8, 8));
}

TEST_F(EraListWindow, EmptyTableShowsOnlyTheTitles)
{
    // With no rows, toggling the year check box must still report nothing to errors.
    startWith({});
    openList();
    EXPECT_EQ(headers(), (QStringList {"元年の年(西暦)", "年号", "読み"}));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    click("ChkAddYear");
    EXPECT_EQ(errors, QStringList());
}

TEST_F(EraListWindow, EveryLabelOfBothWindowsLiesInsideItsParent)
{
    startWith(someEras);
    openList();
    for (QWidget *window : {findWidget(QStringLiteral("FormMain")), list}) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            // Inside the parent's frame at the right and the bottom; a group's title above takes
            // no room from the labels under it.
            const QWidget *parent = label->parentWidget();
            // Left and top are checked against the whole rect, right and bottom against
            // contentsRect, which leaves out the frame, so a label reaching into the right or
            // bottom frame fails.
            const QRect place = label->geometry(), inside = parent->contentsRect();
            EXPECT_TRUE(parent->rect().contains(place) && place.right() <= inside.right()
                && place.bottom() <= inside.bottom())
                << label->text().toStdString() << ": " << place.right() << ", " << place.bottom() << " of "
                << inside.right() << ", " << inside.bottom();
        }
    }
}
