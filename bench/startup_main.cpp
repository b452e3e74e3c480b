// Starts the program as its entry does, waits until the main window is on screen, and ends.

#include <entry.h>
#include <formmain.h>
#include <qtfrontend.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    Nenrin::createWindows();
    const bool exposed = QTest::qWaitForWindowExposed(qtWidget(*FormMain));
    Nenrin::destroyWindows();
    return exposed ? 0 : 1;
}
