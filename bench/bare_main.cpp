// A bare Qt Widgets program: one label in a window of the main window's size, shown, then ended.

#include <QApplication>
#include <QLabel>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    QLabel label(QStringLiteral("Nenrin"));
    label.setFixedSize(465, 543);
    label.show();
    return QTest::qWaitForWindowExposed(&label) ? 0 : 1;
}
