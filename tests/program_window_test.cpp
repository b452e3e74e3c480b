// The built program in a real window under a private X server.

#include "support/xsession.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString title = QStringLiteral("Nenrin Ver.1.1.3");

// A copy of the program with its data folder, so that runs leave the build alone.
class InstalledCopy {
public:
    InstalledCopy()
    {
        const QString program = QStringLiteral(NENRIN_PROGRAM);
        const QString source = QFileInfo(program).absolutePath();
        QDir(m_dir.path()).mkdir(QStringLiteral("data"));
        QFile::copy(program, exe());
        QFile::copy(source + QStringLiteral("/data/JapCalData.dat"),
            m_dir.filePath(QStringLiteral("data/JapCalData.dat")));
    }
    QString exe() const { return m_dir.filePath(QStringLiteral("nenrin")); }
    QString folder() const { return m_dir.path(); }
    QByteArray settings() const
    {
        QFile file(m_dir.filePath(QStringLiteral("data/setting.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// The environment of a program shown in the session.
QProcessEnvironment sessionEnvironment(const XSession &x, const InstalledCopy &copy)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.displayName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), copy.folder());
    return environment;
}

// Starts the copy in the session.
void startProgram(QProcess &program, const XSession &x, const InstalledCopy &copy)
{
    program.setProcessEnvironment(sessionEnvironment(x, copy));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(copy.exe(), {});
    ASSERT_TRUE(program.waitForStarted(5000));
}

// Closes the window as a user does and waits for the program to end.
void closeProgram(QProcess &program, XSession &x, unsigned long window)
{
    x.requestClose(window);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

// A private X server and a copy of the program for each test.
class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.isRunning()) << "Xvfb did not start"; }
    // Where a control is in the program's window, as the program lays it out in this session
    // (see control_places); "tab:NAME" is the tab of the tab sheet NAME.
    QPoint placeOf(const char *control)
    {
        QProcess places;
        places.setProcessEnvironment(sessionEnvironment(x, copy));
        places.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        places.start(QStringLiteral(NENRIN_CONTROL_PLACES), {QString::fromUtf8(control)});
        const bool done = places.waitForFinished(15000) && places.exitCode() == 0;
        const QList<QByteArray> numbers = places.readAllStandardOutput().simplified().split(' ');
        EXPECT_TRUE(done && numbers.size() == 2) << "no place for " << control;
        return numbers.size() == 2 ? QPoint(numbers[0].toInt(), numbers[1].toInt()) : QPoint();
    }
    // Clicks a control of the window where the program shows it.
    void click(unsigned long window, QPoint place) { x.click(window, place.x(), place.y()); }
    // Starts the program and waits for its main window.
    unsigned long launch(QProcess &program)
    {
        startProgram(program, x, copy);
        const auto window = x.waitForWindow(title, 15000);
        EXPECT_TRUE(window) << "no window titled " << title.toStdString();
        return window.value_or(0);
    }

    XSession x;
    InstalledCopy copy;
};

TEST_F(ProgramWindow, OpensUnderItsTitleAndEndsWhenTheWindowIsClosed)
{
    QProcess program;
    const unsigned long window = launch(program);
    ASSERT_TRUE(window);
    EXPECT_EQ(x.titleOf(window), title);
    const XSession::Geometry geometry = x.geometryOf(window);
    EXPECT_EQ(geometry.width, 465);
    EXPECT_EQ(geometry.height, 543);
    closeProgram(program, x, window);
}

TEST_F(ProgramWindow, ReopensWhereItWasLeftOnTheTabLastShown)
{
    const QByteArray stored = "[Window]\r\nLeft=300\r\nTop=200\r\n\r\n[Tab]\r\nIndex=1\r\n";
    {
        QProcess program;
        const QPoint secondTab = placeOf("tab:TabSheet1");
        const unsigned long window = launch(program);
        ASSERT_TRUE(window);
        x.move(window, 300, 200);
        click(window, secondTab);
        QThread::msleep(300);
        closeProgram(program, x, window);
    }
    EXPECT_EQ(copy.settings(), stored);
    {
        QProcess program;
        const unsigned long window = launch(program);
        ASSERT_TRUE(window);
        const XSession::Geometry geometry = x.geometryOf(window);
        EXPECT_EQ(geometry.x, 300);
        EXPECT_EQ(geometry.y, 200);
        closeProgram(program, x, window);
    }
    // Restored and saved again: the second tab was still the one shown.
    EXPECT_EQ(copy.settings(), stored);
}

TEST_F(ProgramWindow, ClosingTheMainWindowEndsTheProgramWhileTheEraListIsOpen)
{
    const QPoint secondTab = placeOf("tab:TabSheet1");
    const QPoint listButton = placeOf("BtnShowCalData");
    QProcess program;
    const unsigned long window = launch(program);
    ASSERT_TRUE(window);
    click(window, secondTab);
    QThread::msleep(200);
    click(window, listButton);
    ASSERT_TRUE(x.waitForWindow(QStringLiteral("和暦情報一覧"), 10000));
    closeProgram(program, x, window);
}
