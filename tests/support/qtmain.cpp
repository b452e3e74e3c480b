// Runs the tests inside a QApplication, on Qt's offscreen platform unless QT_QPA_PLATFORM
// names another, and fails a test whose code opens a modal dialog that it did not expect.

#include "dialogs.h"

#include <qtfrontend.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useQtFrontEnd();
    failOnUnexpectedDialogs(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
