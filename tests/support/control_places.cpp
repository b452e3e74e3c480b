// Tells tests and scripts where to click the program's controls in its real window. For each
// control named on the command line it prints the control's centre in its window's client
// area, "x y" on a line of its own; "tab:NAME" names the tab of the tab sheet NAME. It builds
// the windows as the program does, so run it on the display and platform that the program
// uses, where fonts and style lay the windows out alike.

#include <application.h>
#include <entry.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

QWidget *widgetNamed(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *widget = top->objectName() == name ? top : top->findChild<QWidget *>(name))
            return widget;
    return nullptr;
}

QTabWidget *tabsOf(QWidget *page)
{
    for (QWidget *parent = page->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(parent); tabs && tabs->indexOf(page) >= 0)
            return tabs;
    return nullptr;
}

std::optional<QPoint> placeOf(const QString &name)
{
    const bool tab = name.startsWith(u"tab:");
    QWidget *widget = widgetNamed(tab ? name.mid(4) : name);
    if (!widget)
        return std::nullopt;
    if (tab) {
        QTabWidget *tabs = tabsOf(widget);
        if (!tabs)
            return std::nullopt;
        QTabBar *bar = tabs->tabBar();
        return bar->mapTo(bar->window(), bar->tabRect(tabs->indexOf(widget)).center());
    }
    // Shows the pages that the control is on, as a user has to before clicking it.
    for (QWidget *page = widget; page; page = page->parentWidget())
        if (QTabWidget *tabs = tabsOf(page))
            tabs->setCurrentWidget(page);
    QCoreApplication::processEvents();
    return widget->mapTo(widget->window(), widget->rect().center());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    // An empty folder of its own: no file is read or written, and places do not depend on data.
    const QTemporaryDir folder;
    TApplication::overrideExeName(folder.filePath(QStringLiteral("nenrin")).toStdU16String());
    TApplication::overrideErrorReport([](const std::u16string &) {});
    Nenrin::createWindows();
    // Every page shown once: a page may build its controls only when it is first shown.
    for (QTabWidget *tabs : widgetNamed(QStringLiteral("FormMain"))->findChildren<QTabWidget *>())
        for (int page = tabs->count() - 1; page >= 0; --page)
            tabs->setCurrentIndex(page);
    QCoreApplication::processEvents();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (const auto place = placeOf(QString::fromLocal8Bit(argv[i]))) {
            std::printf("%d %d\n", place->x(), place->y());
        } else {
            std::fprintf(stderr, "control_places: no control %s\n", argv[i]);
            status = 1;
        }
    }
    Nenrin::destroyWindows();
    return status;
}
