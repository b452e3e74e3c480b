// The settings file: the INI reader and writer, and the main window's place and tab.

#include "files.h"
#include "program.h"

#include <inifile.h>
#include <ustring.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <sys/stat.h>

// Each test gets its own temporary directory, and path() names setting.ini inside it; the tests
// write that file as raw bytes before a TIniFile reads it.
class IniFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("setting.ini")); }
    // A QTemporaryDir removes its directory when the fixture is destroyed, so no file carries over
    // from one test to the next.
    QTemporaryDir dir;
};

TEST_F(IniFile, ReadsIntegersWithNamesInAnyCaseAndSpacesAround)
{
    // The bytes mix CRLF, LF and lone CR line ends, spaces inside the brackets and around names
    // and values, a comment line, and a section named by non-ASCII bytes, so the reader must split
    // on all three line ends and trim each part.
    writeFileBytes(path(),
        "; comment\r\n[Other]\nLeft=1\r[ window ]\r\n  LEFT = 120 \nTop=-7\nBad=12px\nEmpty=\n"
        "Big=99999999999\n[Tab]\nIndex=1\n[\x82\x60\x83\xbf]\nKey=5\n");
    const TIniFile ini(path().toStdU16String());
    // 42 is the default passed to each lookup. A case expects it when the section or key is
    // missing, or when the value is no whole int: "12px", empty, or 99999999999, which is beyond
    // int. Left=1 under [Other] shows that a key is found only in its own section.
    const struct {
        const char *section, *key;
        int value;
    } cases[] = {
        {"Window", "Left", 120},
        {"WINDOW", "top", -7},
        {"Window", "Bad", 42},
        {"Window", "Empty", 42},
        {"Window", "Big", 42},
        {"Window", "Missing", 42},
        {"Tab", "Index", 1},
        {"Other", "Left", 1},
        {"Nowhere", "Left", 42},
        {"Tab", "Left", 42},
        // A name that begins another, or that another begins, is not that name.
        {"Win", "Left", 42},
        {"Windows", "Left", 42},
        {"Window", "Lef", 42},
        // Ａα: letters beyond ASCII match in either case too.
        {"\uFF41\u0391", "KEY", 5},
        {"\uFF21\u03B1", "key", 5},
        {"A\u03B1", "key", 42},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadInteger(fromUtf8(c.section).value(), fromAscii(c.key), 42), c.value)
            << c.section << "/" << c.key;
    // A missing file reads as empty: the lookup gives its default, 5, and nothing fails.
    EXPECT_EQ(TIniFile(dir.filePath(QStringLiteral("missing.ini")).toStdU16String())
                  .ReadInteger(u"Window", u"Left", 5),
        5);
}

TEST_F(IniFile, WritesKeysInPlaceAndKeepsEveryOtherLine)
{
    // The stored file holds a comment, a section in lower case, a key with spaces around it, and a
    // line of bytes that is no key, so the test can see what a write leaves untouched.
    const QByteArray stored = "; keep me\n[window]\nleft = 1\nOther=x\n\n[Tab]\nIndex=0\n\x81\x60 odd\n";
    writeFileBytes(path(), stored);
    TIniFile ini(path().toStdU16String());
    ini.WriteString(u"Window", u"Left", u"300");
    ini.WriteString(u"Window", u"Top", u"40");
    ini.WriteString(u"New", u"Key", u"v");
    // The keys are set in memory, and written all at once.
    EXPECT_EQ(readFileBytes(path()), stored);
    // The value written a moment ago is read back before UpdateFile, through names in other cases,
    // so lookups see writes held in memory.
    EXPECT_EQ(ini.ReadInteger(u"WINDOW", u"top", 0), 40);
    ini.UpdateFile();
    // After the update every line ends in CRLF. The section header keeps its stored case, but a
    // rewritten key takes the case and spacing of the write. Top goes after Other=x, the section's
    // last key, ahead of the blank line, and [New] is appended at the end after a blank line.
    EXPECT_EQ(readFileBytes(path()),
        QByteArray("; keep me\r\n[window]\r\nLeft=300\r\nOther=x\r\nTop=40\r\n\r\n[Tab]\r\n"
                   "Index=0\r\n\x81\x60 odd\r\n\r\n[New]\r\nKey=v\r\n"));
    EXPECT_EQ(TIniFile(path().toStdU16String()).ReadInteger(u"window", u"TOP", 0), 40);

    // When no file exists, UpdateFile creates it with only the written section and no blank line
    // before it.
    TIniFile fresh(dir.filePath(QStringLiteral("fresh.ini")).toStdU16String());
    fresh.WriteString(u"Window", u"Left", u"1");
    fresh.UpdateFile();
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("fresh.ini"))), QByteArray("[Window]\r\nLeft=1\r\n"));
}

class WindowSettings : public ProgramTest {
protected:
    // The shipped era file is put in place so that start() reports no error of its own, and the
    // only errors left to check are those about settings.
    void SetUp() override { useShippedEraFile(); }
    QString settingsPath() const { return dataPath(QStringLiteral("setting.ini")); }
    QWidget *window() const { return findWidget(QStringLiteral("FormMain")); }
    int tab() const { return find<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(); }
    // This is the primary screen's available geometry, and the clamping bounds below are derived
    // from it.
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowSettings, WithoutAFileTheWindowStaysWhereTheSystemPutItAndTheRunSavesThreeKeys)
{
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(tab(), 0);
    // The place is read before stop() so it can be compared with what the save writes: Left, Top
    // and Index, in that order, with a blank line between the two sections.
    const QPoint place = window()->frameGeometry().topLeft();
    stop();
    EXPECT_EQ(readFileBytes(settingsPath()),
        QStringLiteral("[Window]\r\nLeft=%1\r\nTop=%2\r\n\r\n[Tab]\r\nIndex=0\r\n")
            .arg(place.x())
            .arg(place.y())
            .toLatin1());
}

TEST_F(WindowSettings, StoredPlaceIsKeptWithinReachAndTheTabRestored)
{
    // A first run without a file records the system's place and the window's size. The cases whose
    // keys are out of reach or unreadable expect these values.
    start();
    const QRect system = window()->frameGeometry();
    stop();
    // These are the far edges of the work area. With x 0 and width 1920, right is 1920, and
    // Left=100000 is pulled back to 1820, so 100 pixels of the window stay on screen.
    const int right = workArea().x() + workArea().width();
    const int bottom = workArea().y() + workArea().height();
    // Left=-100000 becomes 100 minus the window's width, which leaves its right 100 pixels
    // showing, and Top=-50 becomes 0. With Left=abc the x stays where the system put it while
    // Top=60 still applies, so each key falls back on its own.
    const struct {
        const char *file;
        QPoint place;
        int tab;
    } cases[] = {
        {"[Window]\nLeft=120\nTop=80\n[Tab]\nIndex=1\n", {120, 80}, 1},
        {"[Window]\nLeft=100000\nTop=100000\n", {right - 100, bottom - 100}, 0},
        {"[Window]\nLeft=-100000\nTop=-50\n", {100 - system.width(), 0}, 0},
        {"[window]\nleft = 30\ntop= 40\n[TAB]\nINDEX=1\n", {30, 40}, 1},
        {"[Window]\nLeft=70\nTop=90\n[Tab]\nIndex=2\n", {70, 90}, 2},
        {"[Window]\nLeft=abc\nTop=60\n", {system.x(), 60}, 0},
        {"[Tab]\nIndex=x\n", system.topLeft(), 0},
    };
    for (const auto &c : cases) {
        // Each case writes its file before start(). The save made by the previous stop() is
        // overwritten, so cases do not leak into one another.
        writeDataFile(QStringLiteral("setting.ini"), c.file);
        start();
        EXPECT_EQ(errors, QStringList()) << c.file;
        EXPECT_EQ(window()->frameGeometry().topLeft(), c.place) << c.file;
        EXPECT_EQ(tab(), c.tab) << c.file;
        stop();
    }
}

TEST_F(WindowSettings, TabIndexThatNamesNoPageIsReportedAndIgnored)
{
    // The test expects both 3 and -1 to name no page of the page control.
    for (const char *index : {"3", "-1"}) {
        SCOPED_TRACE(index);
        writeDataFile(
            QStringLiteral("setting.ini"), QByteArray("[Window]\nLeft=50\nTop=60\n[Tab]\nIndex=") + index);
        start();
        // Exactly one error is reported. The window's place still comes from the same file, and
        // only the tab falls back to page 0.
        EXPECT_EQ(errors.size(), 1);
        // The report names the file and the key, as well as the value.
        for (const QString &part : {QStringLiteral("(%1)").arg(QString::fromLatin1(index)), settingsPath(),
                 QStringLiteral("[Tab] の Index")})
            EXPECT_TRUE(errors.value(0).contains(part)) << errors.value(0).toStdString();
        EXPECT_EQ(tab(), 0) << index;
        EXPECT_EQ(window()->frameGeometry().topLeft(), QPoint(50, 60)) << index;
        stop();
    }
}

// The three keys go into the file in one write, one temporary file renamed once, and the file
// is the one that three writes of a key each made: other sections, comments and unknown lines
// kept, a missing key added after its section's last line, a missing section at the end.
TEST_F(WindowSettings, SavedInOneWriteAsThreeWritesOfAKeyWould)
{
    // Each run moves the window to (120, 80) and selects tab 1, so every saved file holds those
    // values, whatever the stored file had.
    const struct {
        const char *name;
        QByteArray stored, saved;
    } cases[] = {
        {"no file", {}, "[Window]\r\nLeft=120\r\nTop=80\r\n\r\n[Tab]\r\nIndex=1\r\n"},
        {"the keys in another order", "[Tab]\r\nIndex=0\r\n[Window]\r\nTop=5\r\nLeft=6\r\n",
            "[Tab]\r\nIndex=1\r\n[Window]\r\nTop=80\r\nLeft=120\r\n"},
        {"other sections and comments", "; mine\n[Other]\nx=1\n\n[window]\nleft = 1\n; note\n\n[Last]\ny=2\n",
            "; mine\r\n[Other]\r\nx=1\r\n\r\n[window]\r\nLeft=120\r\n; note\r\nTop=80\r\n\r\n[Last]\r\n"
            "y=2\r\n\r\n[Tab]\r\nIndex=1\r\n"},
        {"a line that is not understood", "[Window]\r\n\x81\x60 odd\r\n",
            "[Window]\r\n\x81\x60 odd\r\nLeft=120\r\nTop=80\r\n\r\n[Tab]\r\nIndex=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so the file saved by the previous case is not the starting
        // point of the next.
        QFile::remove(settingsPath());
        // {} makes a null QByteArray, so the "no file" case writes nothing; an empty but non-null
        // array would create an empty file instead.
        if (!c.stored.isNull())
            writeDataFile(QStringLiteral("setting.ini"), c.stored);
        start();
        window()->move(120, 80);
        find<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        // It is made after start() and read after stop(), so what it records covers the save
        // alone: one temporary file created and one move onto setting.ini.
        FolderEvents events(dataPath({}));
        stop();
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(readFileBytes(settingsPath()), c.saved);
        const QStringList seen = events.take();
        ASSERT_EQ(seen.size(), 2) << seen.join(u'\n').toStdString();
        EXPECT_TRUE(seen[0].startsWith(QStringLiteral("created .nenrin-"))) << seen[0].toStdString();
        EXPECT_EQ(seen[1], QStringLiteral("moved setting.ini"));
    }
}

TEST_F(WindowSettings, NothingIsSavedAfterAnEarlyStartUpFailure)
{
    const QByteArray stored = "[Window]\r\nLeft=300\r\nTop=200\r\n";
    writeDataFile(QStringLiteral("setting.ini"), stored);
    // Without the era data file, start fails with one error. stop() adds none and leaves the
    // stored settings byte for byte, so a failed start never overwrites the user's place.
    QFile::remove(dataPath(QStringLiteral("JapCalData.dat")));
    start();
    EXPECT_EQ(errors.size(), 1);
    stop();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(readFileBytes(settingsPath()), stored);
}

TEST_F(WindowSettings, FailedWriteIsReportedAndLeavesTheOldFileWhole)
{
    const QByteArray stored = "; the user's own settings, long enough to be cut short by a failing write\r\n"
                              "[Window]\r\nLeft=300\r\nTop=200\r\n\r\n[Tab]\r\nIndex=1\r\n";
    writeDataFile(QStringLiteral("setting.ini"), stored);
    start();
    // Selecting tab 0 when the file says 1 makes the save differ from the stored bytes. An
    // unchanged file therefore shows the failed write did not replace it.
    find<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    {
        // It is held only across stop(), so only the save runs under the limit.
        const FileSizeLimit fullDisk;
        stop();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(settingsPath())) << errors[0].toStdString();
    EXPECT_EQ(readFileBytes(settingsPath()), stored);
}

// The file is replaced by a new one at each save: a private file must not become readable by
// others, and a first file gets the permissions the user's umask gives.
TEST_F(WindowSettings, SaveKeepsTheFilesPermissionsAndAFirstFileTakesTheUmask)
{
    // The umask holds for the whole test. In each case, a negative before means no file exists
    // beforehand; otherwise the file gets that mode, and after is the mode expected once it is
    // saved.
    const Umask mask(permissionCasesUmask);
    for (const PermissionCase &c : permissionCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsPath());
        if (c.before >= 0) {
            writeDataFile(QStringLiteral("setting.ini"), "[Window]\r\nLeft=30\r\nTop=40\r\n");
            ASSERT_EQ(chmod(QFile::encodeName(settingsPath()).constData(), mode_t(c.before)), 0);
        }
        start();
        stop();
        EXPECT_EQ(errors, QStringList());
        // The Tab key at the end confirms that the save ran before the mode is checked.
        EXPECT_TRUE(readFileBytes(settingsPath()).endsWith("[Tab]\r\nIndex=0\r\n"));
        // Both modes are compared as octal text, so a failure reads as a file mode.
        EXPECT_EQ(QString::number(permissionsOf(settingsPath()), 8), QString::number(c.after, 8));
    }
}
