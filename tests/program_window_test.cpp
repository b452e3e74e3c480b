// The built program in a real window under a private X server.

#include "support/files.h"
#include "support/qtprint.h"
#include "support/xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <X11/keysym.h>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString title = QStringLiteral("Nenrin Ver." NENRIN_VERSION);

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
    void setSettings(const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(QStringLiteral("data/setting.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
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

// Whether the condition holds within timeoutMs.
bool eventually(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QRect rectOf(const XSession::Geometry &g)
{
    return {g.x, g.y, g.width, g.height};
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
    explicit ProgramWindow(XSession::Frames frames = XSession::Frames::None)
        : x(frames)
    {
    }
    void SetUp() override { ASSERT_TRUE(x.isRunning()) << "Xvfb or its window manager did not start"; }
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
        // The window's events reach the program in order: the click before the close request.
        click(window, secondTab);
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

// Under a window manager that frames the window with a title bar, the place saved at the end is
// the frame's, and the next start puts the frame back there: closed and reopened without being
// moved, the window stays where it is, whether the window manager or a stored place put it there.
class FramedProgramWindow : public ProgramWindow {
protected:
    FramedProgramWindow()
        : ProgramWindow(XSession::Frames::WindowManager)
    {
    }
    // The frame's place once the window manager has stopped moving it.
    QPoint settledFrame(unsigned long window)
    {
        QPoint last(-100000, -100000);
        eventually([&] {
            const XSession::Geometry frame = x.frameOf(window);
            const QPoint now(frame.x, frame.y);
            const bool same = now == last;
            last = now;
            return same;
        });
        return last;
    }
    // The place in the settings file, or nothing when it holds none.
    std::optional<QPoint> savedPlace() const
    {
        const QRegularExpression left(QStringLiteral("Left=(-?\\d+)")), top(QStringLiteral("Top=(-?\\d+)"));
        const QString text = QString::fromLatin1(copy.settings());
        const QRegularExpressionMatch l = left.match(text), t = top.match(text);
        if (!l.hasMatch() || !t.hasMatch())
            return std::nullopt;
        return QPoint(l.captured(1).toInt(), t.captured(1).toInt());
    }
};

TEST_F(FramedProgramWindow, ReopensExactlyWhereItWasClosed)
{
    const struct {
        const char *where;
        QByteArray settings;
        std::optional<QPoint> firstPlace;
    } cases[] = {
        {"placed by the window manager", {}, std::nullopt},
        {"at a stored place", "[Window]\r\nLeft=300\r\nTop=200\r\n", QPoint(300, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        copy.setSettings(c.settings);
        std::optional<QPoint> closedAt = c.firstPlace;
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            QProcess program;
            const unsigned long window = launch(program);
            ASSERT_TRUE(window);
            const QPoint frame = settledFrame(window);
            const XSession::Geometry inside = x.geometryOf(window);
            // The window manager's title bar is there, and the frame is where it was left.
            EXPECT_GT(inside.y, frame.y());
            if (closedAt) {
                EXPECT_EQ(frame, *closedAt);
            }
            closeProgram(program, x, window);
            EXPECT_EQ(savedPlace(), frame);
            closedAt = frame;
        }
    }
}

// An error of the era list window, an export into a folder that cannot be, is shown over that
// window and belongs to it; after OK the era list window is still in front, with the focus.
TEST_F(FramedProgramWindow, ErrorBoxBelongsToTheWindowOfTheActionAndGivesTheFocusBack)
{
    copy.setSettings("[Window]\r\nLeft=40\r\nTop=40\r\n[Tab]\r\nIndex=1\r\n");
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QProcess program;
    const unsigned long main = launch(program);
    ASSERT_TRUE(main);
    x.activate(main);
    x.pressAccessKey('i');
    const auto list = x.waitForWindow(QStringLiteral("和暦情報一覧"), 10000);
    ASSERT_TRUE(list);
    ASSERT_TRUE(eventually([&] { return x.focusWindow() == *list; })) << "the era list window has no focus";

    x.pressAccessKey('o');
    const auto dialog = x.waitForWindow(QStringLiteral("名前を付けて保存"), 10000);
    ASSERT_TRUE(dialog) << "no save dialog";
    ASSERT_TRUE(eventually([&] { return x.focusWindow() == *dialog; }));
    x.pressKey(XK_a, true);
    x.typeText(folder.filePath(QStringLiteral("file/eras.csv")));
    x.pressKey(XK_Return);
    // Until the dialog has gone, its name field's completion list may be shown: an untitled
    // window, which Qt titles with the program's name as it does the message box.
    ASSERT_TRUE(x.waitUntilHidden(*dialog, 10000)) << "the save dialog did not close";

    // The error report's message box, titled with the program's name.
    const auto box = x.waitForWindow(QStringLiteral("Nenrin"), 10000);
    ASSERT_TRUE(box) << "no error report";
    EXPECT_EQ(x.ownerOf(*box), *list);
    const QRect listFrame = rectOf(x.frameOf(*list));
    EXPECT_TRUE(listFrame.contains(rectOf(x.frameOf(*box)).center()));
    ASSERT_TRUE(eventually([&] { return x.focusWindow() == *box; }));
    x.pressKey(XK_Return);
    EXPECT_TRUE(x.waitUntilHidden(*box, 10000));
    EXPECT_TRUE(eventually([&] { return x.isFrontmost(*list) && x.focusWindow() == *list; }))
        << "the era list window is not in front with the focus";
    closeProgram(program, x, main);
}

TEST_F(ProgramWindow, ClosingTheMainWindowEndsTheProgramWhileTheEraListIsOpen)
{
    const QPoint secondTab = placeOf("tab:TabSheet1");
    const QPoint listButton = placeOf("BtnShowCalData");
    QProcess program;
    const unsigned long window = launch(program);
    ASSERT_TRUE(window);
    // The tab's click reaches the program before the button's, which it then shows.
    click(window, secondTab);
    click(window, listButton);
    ASSERT_TRUE(x.waitForWindow(QStringLiteral("和暦情報一覧"), 10000));
    closeProgram(program, x, window);
}

// Under a file-size limit (ulimit -f) the settings cannot be saved at the end: that is reported,
// and the program still ends normally rather than by the signal that the limit raises.
TEST_F(ProgramWindow, FileSizeLimitAtTheEndIsReportedAndTheProgramEndsNormally)
{
    const QByteArray stored = "; settings kept longer than the limit that the program runs under, so that\r\n"
                              "; saving them again must fail part way, as it does on a full disk\r\n"
                              "[Window]\r\nLeft=300\r\nTop=200\r\n";
    copy.setSettings(stored);
    QProcess program;
    program.setChildProcessModifier([] {
        const rlimit limit {128, 128};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    const unsigned long window = launch(program);
    ASSERT_TRUE(window);
    x.requestClose(window);
    // The error report's message box, titled with the program's name.
    const auto report = x.waitForWindow(QStringLiteral("Nenrin"), 10000);
    ASSERT_TRUE(report) << "no error report";
    x.requestClose(*report);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(copy.settings(), stored);
}

// The era list window on a desktop whose panels take 40 pixels at the top and at the bottom of
// the 1280 x 1024 screen; the main window opens on the second tab, where 和暦情報一覧(&I) is.
class EraListOnDesktop : public ProgramWindow {
protected:
    const QRect workArea {0, 40, 1280, 944};

    void SetUp() override
    {
        ProgramWindow::SetUp();
        if (HasFatalFailure())
            return;
        x.setWorkArea(workArea.x(), workArea.y(), workArea.width(), workArea.height());
        copy.setSettings("[Window]\r\nLeft=300\r\nTop=200\r\n[Tab]\r\nIndex=1\r\n");
    }
    // Presses the button with its access key and waits for the list window.
    unsigned long openList(unsigned long main)
    {
        x.activate(main);
        x.pressAccessKey('i');
        const auto list = x.waitForWindow(QStringLiteral("和暦情報一覧"), 10000);
        EXPECT_TRUE(list) << "the era list window did not open";
        return list.value_or(0);
    }
    // Presses 閉じる(&C) and waits until the window is hidden.
    void closeList(unsigned long list)
    {
        x.activate(list);
        x.pressAccessKey('c');
        EXPECT_TRUE(x.waitUntilHidden(list, 10000)) << "閉じる did not hide the era list window";
    }
};

TEST_F(EraListOnDesktop, OpensInsideTheWorkAreaAtEachEdge)
{
    QProcess program;
    const unsigned long main = launch(program);
    ASSERT_TRUE(main);
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    const int width = x.geometryOf(main).width;
    const struct {
        const char *where;
        int x, y; // of the main window
        int touches; // the work area's edges that the list window lies against
    } cases[] = {
        {"at the left edge", 0, 200, Left},
        {"mostly left of the screen, as a stored place may leave it", 100 - width, 200, Left},
        {"partly above the top edge", 400, workArea.top() - 150, Top},
        {"at the right edge", workArea.right() + 1 - width, 200, Right},
        {"near the bottom, as a stored place may leave it", 400, workArea.bottom() + 1 - 100, Bottom},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        x.move(main, c.x, c.y);
        ASSERT_TRUE(eventually([&] { return x.geometryOf(main).x == c.x && x.geometryOf(main).y == c.y; }));
        const unsigned long list = openList(main);
        ASSERT_TRUE(list);
        const QRect frame = rectOf(x.geometryOf(list));
        SCOPED_TRACE(QStringLiteral("list window at %1,%2").arg(frame.x()).arg(frame.y()).toStdString());
        EXPECT_TRUE(workArea.contains(frame));
        EXPECT_EQ(frame.left() == workArea.left(), bool(c.touches & Left));
        EXPECT_EQ(frame.top() == workArea.top(), bool(c.touches & Top));
        EXPECT_EQ(frame.right() == workArea.right(), bool(c.touches & Right));
        EXPECT_EQ(frame.bottom() == workArea.bottom(), bool(c.touches & Bottom));
        closeList(list);
    }
    closeProgram(program, x, main);
}

TEST_F(EraListOnDesktop, SecondPressBringsItToTheFrontWhereTheUserPutItAndClosingPlacesItAfresh)
{
    QProcess program;
    const unsigned long main = launch(program);
    ASSERT_TRUE(main);
    const unsigned long list = openList(main);
    ASSERT_TRUE(list);
    x.move(list, 760, 560);
    x.activate(main);
    ASSERT_TRUE(eventually([&] { return x.isFrontmost(main); }));

    x.pressAccessKey('i');
    EXPECT_TRUE(eventually([&] { return x.isFrontmost(list) && x.focusWindow() == list; }))
        << "the open list window did not come to the front";
    EXPECT_EQ(x.geometryOf(list).x, 760);
    EXPECT_EQ(x.geometryOf(list).y, 560);

    // Qt makes a new X window for a window shown again after closing.
    closeList(list);
    const unsigned long again = openList(main);
    EXPECT_EQ(rectOf(x.geometryOf(again)).center(), rectOf(x.geometryOf(main)).center());
    closeProgram(program, x, main);
}

// A signal that ends a session, a terminal or a process (SIGTERM, SIGHUP, SIGINT) closes the
// window as its close box does, also while a dialog is open: the settings are saved, no
// temporary file is left, and the program ends with status 0.
TEST_F(ProgramWindow, EndSignalsCloseTheWindowAndSaveTheSettings)
{
    const auto openSaveDialog = [this](unsigned long main) {
        x.activate(main);
        x.pressAccessKey('i');
        const auto list = x.waitForWindow(QStringLiteral("和暦情報一覧"), 10000);
        ASSERT_TRUE(list) << "the era list window did not open";
        x.activate(*list);
        x.pressAccessKey('o');
        ASSERT_TRUE(x.waitForWindow(QStringLiteral("名前を付けて保存"), 10000)) << "no save dialog";
    };
    const struct {
        const char *name;
        int signal;
        std::function<void(unsigned long)> before; // given the main window
        int tab;
    } cases[] = {
        {"SIGTERM", SIGTERM, {}, 0},
        {"SIGHUP", SIGHUP, {}, 0},
        {"SIGINT", SIGINT, {}, 0},
        {"SIGTERM with the save dialog open", SIGTERM, openSaveDialog, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        copy.setSettings(QStringLiteral("[Tab]\r\nIndex=%1\r\n").arg(c.tab).toLatin1());
        QProcess program;
        const unsigned long window = launch(program);
        ASSERT_TRUE(window);
        x.move(window, 300, 200);
        ASSERT_TRUE(
            eventually([&] { return x.geometryOf(window).x == 300 && x.geometryOf(window).y == 200; }));
        // The signal is not in line with the window's events: the move must have reached it.
        ASSERT_TRUE(x.waitUntilHandled(window, 10000)) << "the program did not answer";
        if (c.before)
            c.before(window);
        ASSERT_EQ(kill(pid_t(program.processId()), c.signal), 0);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(copy.settings(),
            QStringLiteral("[Tab]\r\nIndex=%1\r\n\r\n[Window]\r\nLeft=300\r\nTop=200\r\n")
                .arg(c.tab)
                .toLatin1());
        EXPECT_EQ(QDir(copy.folder() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden),
            (QStringList {QStringLiteral("JapCalData.dat"), QStringLiteral("setting.ini")}));
    }
}

// Under a file-size limit of 0 with standard error sent to a file, the first line Qt writes
// there would raise SIGXFSZ: the program ignores it before Qt starts. The settings cannot be
// saved then, which is reported, and the program ends normally.
TEST_F(ProgramWindow, FileSizeLimitOfZeroAtTheStartIsSurvived)
{
    const QString errorOutput = copy.folder() + QStringLiteral("/stderr.txt");
    QProcess program;
    QProcessEnvironment environment = sessionEnvironment(x, copy);
    // Qt's debug output, from the first moments of QApplication on.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(errorOutput);
    program.setChildProcessModifier([] {
        const rlimit limit {0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(copy.exe(), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    const auto window = x.waitForWindow(title, 15000);
    ASSERT_TRUE(window) << "no window; the program ended with status " << program.exitCode();
    x.requestClose(*window);
    const auto report = x.waitForWindow(QStringLiteral("Nenrin"), 10000);
    ASSERT_TRUE(report) << "no error report";
    x.requestClose(*report);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QFileInfo(errorOutput).size(), 0);
    EXPECT_EQ(copy.settings(), QByteArray());
}

// The program's folder is found from the system's own path of the executable, as bytes: a
// folder whose name is not UTF-8 works (the program is started through a link of another name).
TEST_F(ProgramWindow, RunsFromAFolderWhoseNameIsNotUtf8)
{
    const QByteArray folder = QFile::encodeName(copy.folder()) + "/bad\xff\xfename";
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    ASSERT_EQ(mkdir((folder + "/data").constData(), 0755), 0);
    writeFileAt(folder + "/nenrin", readFileBytes(copy.exe()));
    ASSERT_EQ(chmod((folder + "/nenrin").constData(), 0755), 0);
    writeFileAt(folder + "/data/JapCalData.dat",
        readFileBytes(copy.folder() + QStringLiteral("/data/JapCalData.dat")));
    const QString link = copy.folder() + QStringLiteral("/run-nenrin");
    ASSERT_EQ(symlink((folder + "/nenrin").constData(), QFile::encodeName(link).constData()), 0);

    QProcess program;
    program.setProcessEnvironment(sessionEnvironment(x, copy));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(link, {});
    ASSERT_TRUE(program.waitForStarted(5000));
    const auto window = x.waitForWindow(title, 15000);
    ASSERT_TRUE(window);
    // No error report: the era data file was read. A report comes during the start-up, before
    // the program answers its window's events.
    ASSERT_TRUE(x.waitUntilHandled(*window, 10000)) << "the program did not answer";
    EXPECT_FALSE(x.windowTitled(QStringLiteral("Nenrin")));
    closeProgram(program, x, *window);
    EXPECT_TRUE(readFileAt(folder + "/data/setting.ini").startsWith("[Window]\r\nLeft="));
    removeTreeAt(folder);
}

namespace {

// Whether the process has set a handler of its own for the signal (its message loop runs then).
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace

// Without a display to show its window on, the program says so in Japanese and English and ends
// with status 1, however the platform was asked for, rather than abort with Qt's advice to
// reinstall; a platform that Qt cannot start is named; a platform that needs no display runs it.
TEST(ProgramStart, WithoutADisplayItSaysSoAndEndsAndAPlatformWithoutOneRuns)
{
    const InstalledCopy copy;
    const QString noDisplay = QStringLiteral("年輪のウィンドウを表示する画面がありません。");
    const QString noDisplayInEnglish = QStringLiteral("There is no display to show Nenrin's window on");
    const struct {
        const char *name;
        QStringList arguments;
        QString platform; // QT_QPA_PLATFORM
        QString display; // DISPLAY
        QStringList says; // on standard error, ending the program; none: it runs
    } cases[] = {
        {"nothing asked for", {}, {}, {}, {noDisplay, noDisplayInEnglish}},
        {"xcb asked for", {}, QStringLiteral("xcb"), {}, {noDisplay, noDisplayInEnglish}},
        {"a display that no server serves", {}, {}, QStringLiteral(":65000"),
            {noDisplay, noDisplayInEnglish}},
        {"-platform xcb over QT_QPA_PLATFORM=offscreen", {QStringLiteral("-platform"), QStringLiteral("xcb")},
            QStringLiteral("offscreen"), {}, {noDisplay, noDisplayInEnglish}},
        {"a platform that Qt does not have", {}, QStringLiteral("nosuch"), {},
            {QStringLiteral("Qt のプラットフォーム nosuch を使えません"),
                QStringLiteral("Qt's platform nosuch cannot be used")}},
        {"QT_QPA_PLATFORM=offscreen", {}, QStringLiteral("offscreen"), {}, {}},
        {"-platform offscreen over QT_QPA_PLATFORM=xcb",
            {QStringLiteral("-platform"), QStringLiteral("offscreen")}, QStringLiteral("xcb"), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (!c.platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), c.platform);
        if (!c.display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), c.display);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), copy.folder());
        // Qt's account of the platform's start, which goes on to standard error when it starts.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.plugin.debug=true"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(copy.exe(), c.arguments);
        ASSERT_TRUE(program.waitForStarted(5000));
        const bool runs = c.says.isEmpty();
        if (runs) {
            ASSERT_TRUE(eventually([&] { return catchesSignal(program.processId(), SIGTERM); }))
                << "the program did not reach its message loop";
            ASSERT_EQ(kill(pid_t(program.processId()), SIGTERM), 0);
        }
        ASSERT_TRUE(program.waitForFinished(10000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        SCOPED_TRACE("standard error: " + errors.toStdString());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), runs ? 0 : 1);
        EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
        for (const QString &said : c.says)
            EXPECT_TRUE(errors.contains(said)) << said.toStdString();
        if (c.says.contains(noDisplay)) {
            // Qt's own account, in English, of the platform plugin that did not start.
            EXPECT_FALSE(errors.contains(QStringLiteral("Reinstalling")));
            EXPECT_FALSE(errors.contains(QStringLiteral("qt.qpa")));
        }
        if (runs) {
            EXPECT_FALSE(errors.contains(noDisplay));
            EXPECT_TRUE(
                errors.contains(QStringLiteral("Successfully loaded Qt platform plugin \"offscreen\"")));
        }
    }
}
