// The era list window, through its widgets.

#include "program.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class EraList : public ProgramTest {
protected:
    void startWith(const QStringList &lines)
    {
        writeEraFile(lines);
        start();
        ASSERT_EQ(errors, QStringList());
        grid = find<QTableView>(QStringLiteral("GridCalData"));
        list = findWidget(QStringLiteral("FormColData"));
    }
    // Opens the window with the button on the second tab, as a user does.
    void openList()
    {
        auto *tabs = find<QTabWidget>(QStringLiteral("PageControl1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QTest::mouseClick(find<QPushButton>(QStringLiteral("BtnShowCalData")), Qt::LeftButton);
    }
    // A control of the era list window; the main window has controls of the same names.
    QWidget *inList(const char *name) const { return list->findChild<QWidget *>(QString::fromUtf8(name)); }
    void closeList() { QTest::mouseClick(find<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton); }
    void toggleYears() { QTest::mouseClick(find<QCheckBox>(QStringLiteral("ChkAddYear")), Qt::LeftButton); }

    QStringList headers() const
    {
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles.append(grid->model()->headerData(c, Qt::Horizontal).toString());
        return titles;
    }
    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            cells.append(cell(r, c));
        return cells;
    }
    // Edits a cell as a user does: move to it with the keys, press F2, replace the text,
    // confirm with Enter.
    void editCell(int row, int column, const QString &text)
    {
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r)
            QTest::keyClick(grid, Qt::Key_Down);
        for (int c = 0; c < column; ++c)
            QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(editor, &typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit and closes the editor from its event queue.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTableView *grid = nullptr;
    QWidget *list = nullptr;
};

namespace {

const QStringList someEras = {QStringLiteral("-660,神武天皇,じんむてんのう"),
    QStringLiteral("1868,明治,めいじ"), QStringLiteral("1989,平成,へいせい")};

} // namespace

TEST_F(EraList, FirstShowingFillsTheGridWithEveryEra)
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

TEST_F(EraList, ShowingAgainKeepsTheUsersEdits)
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

TEST_F(EraList, YearSuffixComesAndGoesWithTheCheckBox)
{
    startWith({QStringLiteral("1,a,b"), QStringLiteral("2,c,d"), QStringLiteral("3,e,f"),
        QStringLiteral("4,g,h"), QStringLiteral("5,i,j")});
    openList();
    const QStringList typed = {"1868年", "1868", "", "12年3", "2000年"};
    for (int row = 0; row < typed.size(); ++row)
        editCell(row, 0, typed[row]);
    toggleYears();
    EXPECT_EQ(column(0), (QStringList {"1868", "1868", "", "12", "2000"}));
    editCell(4, 0, QStringLiteral("700"));
    toggleYears();
    EXPECT_EQ(column(0), (QStringList {"1868年", "1868年", "年", "12年", "700年"}));
    EXPECT_EQ(headers(), (QStringList {"元年の年(西暦)", "年号", "読み"}));
}

TEST_F(EraList, IsCentredOverTheMainWindowAtEveryShowing)
{
    startWith(someEras);
    QWidget *main = findWidget(QStringLiteral("FormMain"));
    main->move(200, 100);
    openList();
    EXPECT_EQ(list->frameGeometry().center(), main->frameGeometry().center());
    list->move(10, 20);
    closeList();
    main->move(150, 60);
    openList();
    EXPECT_EQ(list->frameGeometry().center(), main->frameGeometry().center());
}

TEST_F(EraList, ResizingKeepsTheAnchoredControlsInPlace)
{
    startWith(someEras);
    openList();
    EXPECT_EQ(list->size(), QSize(499, 387));
    EXPECT_EQ(list->minimumSize(), QSize(382, 287));
    list->resize(599, 487);
    EXPECT_EQ(grid->geometry(), QRect(8, 24, 434, 453));
    EXPECT_EQ(inList("Button1")->geometry(), QRect(456, 432, 129, 40));
    EXPECT_EQ(inList("ChkAddYear")->pos(), QPoint(450, 24));
    EXPECT_EQ(inList("Label1")->pos(), QPoint(460, 344));
    EXPECT_EQ(inList("Label3")->pos(), QPoint(8, 8));
}

TEST_F(EraList, EmptyTableShowsOnlyTheTitles)
{
    startWith({});
    openList();
    EXPECT_EQ(headers(), (QStringList {"元年の年(西暦)", "年号", "読み"}));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    toggleYears();
    EXPECT_EQ(errors, QStringList());
}
