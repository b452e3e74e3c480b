// Where the era list window opens, on three screens of the offscreen platform (given on the
// command line): "wide" at 0,0 1024x768, "beside" at 1024,128 800x600 and "small" at 0,768
// 400x300, which is smaller than the window.

#include "eralist.h"

#include <formcoldata.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QApplication::screens())
        if (screen->name() == name)
            return screen;
    ADD_FAILURE() << "no screen " << name.toStdString();
    return QApplication::primaryScreen();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class EraListPlace : public EraListTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QApplication::screens().size(), 3)
            << "run with -platform offscreen:configfile=screens.json";
        startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1989,平成,へいせい")});
        main = findWidget(QStringLiteral("FormMain"));
    }
    // Puts the main window's outer top-left corner at the point.
    void moveMain(QPoint corner)
    {
        main->move(corner);
        ASSERT_EQ(main->frameGeometry().topLeft(), corner);
    }
    QRect listFrame() const { return list->frameGeometry(); }
    QPoint mainCentre() const { return main->frameGeometry().center(); }

    QWidget *main = nullptr;
};

TEST_F(EraListPlace, OpensCentredOverTheMainWindowAndInsideTheWorkAreaAtEachEdge)
{
    enum Edge { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
    const int width = main->frameGeometry().width();
    const int height = main->frameGeometry().height();
    const struct {
        const char *where;
        const char *screen;
        QPoint corner; // of the main window
        int touches; // the work area's edges that the list window lies against
    } cases[] = {
        {"in the middle", "wide", {250, 100}, None},
        {"at the left edge", "wide", {0, 100}, Left},
        // The least of it that the stored place may leave on the screen.
        {"mostly left of the screen", "wide", {100 - width, 100}, Left},
        {"at the right edge", "wide", {1024 - width, 100}, Right},
        {"partly above the top edge", "beside", {1100, 128 - 200}, Top},
        {"partly below the bottom edge", "beside", {1200, 728 - height + 150}, Bottom},
        {"at the right and bottom edges", "beside", {1824 - width + 50, 728 - height + 150}, Right | Bottom},
        {"on a screen smaller than the list", "small", {0, 768}, Left | Top},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        moveMain(c.corner);
        openList();
        const QRect area = screenNamed(QString::fromUtf8(c.screen))->availableGeometry();
        const QRect frame = listFrame();
        SCOPED_TRACE("list window at " + describe(frame).toStdString());
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            EXPECT_TRUE(area.contains(frame));
        }
        EXPECT_EQ(frame.left() == area.left(), bool(c.touches & Left));
        EXPECT_EQ(frame.top() == area.top(), bool(c.touches & Top));
        EXPECT_EQ(frame.right() == area.right(), bool(c.touches & Right));
        EXPECT_EQ(frame.bottom() == area.bottom(), bool(c.touches & Bottom));
        // Along an axis on which it did not have to move, it stays centred.
        if (!(c.touches & (Left | Right))) {
            EXPECT_EQ(frame.center().x(), mainCentre().x());
        }
        if (!(c.touches & (Top | Bottom))) {
            EXPECT_EQ(frame.center().y(), mainCentre().y());
        }
        closeList();
    }
}

TEST_F(EraListPlace, SecondClickBringsTheOpenListToTheFrontWhereTheUserPutIt)
{
    int shown = 0;
    const TNotifyEvent formShow = FormColData->OnShow;
    FormColData->OnShow = [&] {
        ++shown;
        formShow();
    };
    moveMain({200, 100});
    openList();
    ASSERT_EQ(shown, 1);
    editCell(0, 1, QStringLiteral("明治（訂正）"));
    const QPoint aside(600, 300);
    list->move(aside);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    openList();
    EXPECT_EQ(listFrame().topLeft(), aside);
    EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("明治（訂正）"));

    // Minimised, it comes back as it was, where it was.
    list->showMinimized();
    openList();
    EXPECT_FALSE(list->isMinimized());
    EXPECT_EQ(listFrame().topLeft(), aside);
    EXPECT_EQ(shown, 1);
}

TEST_F(EraListPlace, ClosedAndOpenedAgainItIsPlacedAfresh)
{
    const int width = main->frameGeometry().width();
    moveMain({1024 - width, 100});
    openList();
    list->move(10, 20);
    closeList();
    openList();
    const QRect area = screenNamed(QStringLiteral("wide"))->availableGeometry();
    EXPECT_EQ(listFrame().right(), area.right()) << describe(listFrame()).toStdString();
    EXPECT_EQ(listFrame().center().y(), mainCentre().y());
}
