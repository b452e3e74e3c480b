// Bad files, special files, links and failing writes, through the real program. Each case shows
// the error naming the file with its reason in Japanese, that the window stays usable, and that
// nothing but the file being written changed. Run as an ordinary user, so that permissions hold.

#include "eralist.h"
#include "files.h"

#include <application.h>
#include <codepage.h>
#include <entry.h>
#include <formcoldata.h>
#include <savedialog.h>
#include <syspath.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Make = std::function<void(const QString &path)>;

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The seed is fixed, so every run sees the same bytes and a failure can be repeated; fillRange
    // writes size / 4 whole 32-bit words, which for the 4 MiB used below is 1,048,576 words
    // covering all 4,194,304 bytes.
    QRandomGenerator generator(20261215);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray cp932(const QString &text)
{
    // Builds bytes in code page 932, the encoding the era data file and the exports are read and
    // written in here, so expected contents match what the program itself produces.
    return QByteArray::fromStdString(CodePage932::encode(text.toStdU16String()).value());
}

// Whatever stands at path goes, a folder with what is in it.
void removeEntry(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder is removed as a link and its target is kept; only a real folder is
    // emptied.
    if (info.isDir() && !info.isSymLink()) {
        // Owner rights are given back first, so that a folder a case left read-only, such as
        // locked, can still be emptied and removed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
}

Make bytes(const QByteArray &content)
{
    // The content is captured by value, so the returned maker still holds it when the case table
    // runs it later.
    return [content](const QString &path) { writeFileBytes(path, content); };
}

Make linkTo(const QString &target)
{
    // The target is stored as given, so a relative one such as "../good.dat" resolves from the
    // link's own folder. A failed ASSERT here leaves only this lambda, but the failure is still
    // recorded.
    return [target](const QString &path) { ASSERT_TRUE(QFile::link(target, path)) << path.toStdString(); };
}

void makeFifo(const QString &path)
{
    // Mode 0600 leaves the owner able to open it, and opening a FIFO for reading blocks until a
    // writer comes, which is what the program has to avoid.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void makeSocket(const QString &path)
{
    // Zero-initialised, so sun_path already ends in a zero byte after the name is copied in.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name must be strictly shorter than sun_path, leaving room for that terminating zero.
    ASSERT_LT(name.size(), qsizetype(sizeof address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding an AF_UNIX socket creates the socket file at the path, and the file stays after
    // close, which is all the cases need.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(fd);
}

// A file of that size that takes no room on the disk.
Make sparse(qint64 size)
{
    // Reading it gives only zero bytes: this is why 4 MiB of it loads as era data without an
    // error, and why 16 MiB of it fails as settings at byte 1.
    return [size](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    };
}

void makeFolder(const QString &path)
{
    // Makes one level only; the parent must already exist.
    ASSERT_TRUE(QDir().mkdir(path));
}

void makeUnreadable(const QString &path)
{
    // The content is valid settings text, so the only possible reason for refusing it is the
    // permission.
    writeFileBytes(path, "[Window]\r\nLeft=10\r\n");
    // Empty flags remove every right, owner read included; this holds only for an ordinary user,
    // which SetUp checks.
    QFile::setPermissions(path, {});
}

} // namespace

// Fixture for every case below; the file paths it builds lie under the program folder that the
// base fixture provides.
class Faults : public EraListTest {
protected:
    // Root bypasses file permissions, so the unreadable, read-only and locked cases would load or
    // write without any error.
    void SetUp() override { ASSERT_NE(geteuid(), 0u) << "run this test as an ordinary user"; }
    QString eraFile() const { return dataPath(QStringLiteral("JapCalData.dat")); }
    QString settingsFile() const { return dataPath(QStringLiteral("setting.ini")); }
    // inFolder("") gives the folder with a trailing slash, which the long-name case builds on.
    QString inFolder(const char *name) const { return exeFolder() + u'/' + QString::fromUtf8(name); }

    // The first tab still converts: the window is usable.
    void expectUsable(const std::string &name)
    {
        // 1989 is the first year of Heisei, so a working conversion shows 元年 rather than a number.
        typeInto(findWidget(QStringLiteral("SpinSeiYear2")), QStringLiteral("1989"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("resHeisei"))->text(), QStringLiteral("元年")) << name;
    }
    // The run reported one error, naming the file and giving the reason.
    void expectOneError(const QString &file, const QString &reason, const std::string &name)
    {
        // ASSERT rather than EXPECT, so errors[0] is never read when nothing was reported; all the
        // errors are joined into the message to help diagnosis.
        ASSERT_EQ(errors.size(), 1) << name << ": " << errors.join(u'\n').toStdString();
        // On Unix toNativeSeparators leaves '/' as it is, so this matches the path as the test
        // built it.
        EXPECT_TRUE(errors[0].contains(QDir::toNativeSeparators(file)))
            << name << ": " << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(reason)) << name << ": " << errors[0].toStdString();
    }
    // Everything in the program's folder as it stands, but the files that a run may write.
    QMap<QString, QString> otherFiles(const QStringList &written = {}) const
    {
        // Taking a snapshot before a run and comparing it afterwards shows any change; the paths
        // the run may write are dropped so that they do not count.
        QMap<QString, QString> states = treeState(exeFolder());
        for (const QString &path : written)
            states.remove(path);
        return states;
    }
};

TEST_F(Faults, EraDataFilesThatCannotBeReadAreReportedAndLeftAlone)
{
    // 1 << 20 is 1,048,576 bytes of 'x', far longer than the 80 characters a message quotes.
    const QByteArray longLine = QByteArray(1 << 20, 'x');
    // Each case makes the era file and gives the reason expected. For "larger than 4 MiB", (4 <<
    // 20) + 1 is 4,194,305, the figure in its message. In "a line of 1 MB without its reading" the
    // quote keeps 80 characters: the 5 of "1868," and 75 x's.
    const struct {
        const char *name;
        Make make;
        QString reason; // empty: loads without an error
    } cases[] = {
        {"missing", [](const QString &) {}, QStringLiteral("を読めません: ファイルがありません")},
        {"unreadable", makeUnreadable, QStringLiteral("を読めません: アクセスする権限がありません")},
        {"a folder in its place", makeFolder, QStringLiteral("を読めません: フォルダーです")},
        {"a FIFO in its place", makeFifo,
            QStringLiteral("を読めません: 通常のファイルではなく、名前付きパイプ (FIFO) です")},
        {"a socket in its place", makeSocket,
            QStringLiteral("を読めません: 通常のファイルではなく、ソケットです")},
        {"a link to /dev/zero", linkTo(QStringLiteral("/dev/zero")),
            QStringLiteral("を読めません: 通常のファイルではなく、デバイスです")},
        {"a link to /dev/urandom", linkTo(QStringLiteral("/dev/urandom")),
            QStringLiteral("を読めません: 通常のファイルではなく、デバイスです")},
        {"a link to nothing", linkTo(inFolder("nowhere.dat")),
            QStringLiteral("を読めません: リンク先がありません")},
        {"a link to an era data file",
            [&](const QString &path) {
                // good.dat lies outside the data folder, and it is made before the snapshot is
                // taken, so its creation does not count as a change.
                writeFileBytes(inFolder("good.dat"), cp932(QStringLiteral("1868,明治,めいじ\r\n")));
                // From the data folder, "../good.dat" resolves to the file just written in the
                // program folder.
                linkTo(QStringLiteral("../good.dat"))(path);
            },
            {}},
        {"larger than 4 MiB", sparse((qint64(4) << 20) + 1),
            QStringLiteral("を読めません: 大きすぎます (4,194,305 バイト。読めるのは 4 MiB までです)")},
        // Read: the text ends at its first zero byte.
        {"4 MiB of zero bytes", sparse(qint64(4) << 20), {}},
        {"empty", bytes({}), {}},
        {"4 MiB of random bytes", bytes(randomBytes(4 << 20)),
            QStringLiteral("シフトJIS (コードページ 932) として読めない")},
        // Refused at its first line, before any more of it is held.
        {"4 MiB of line ends", bytes(QByteArray(4 << 20, '\n')), QStringLiteral("の 1 行目が空です")},
        {"UTF-8", bytes(QStringLiteral("645,大化,たいか\r\n1868,明治,めいじ\r\n").toUtf8()),
            QStringLiteral("1 行目に、シフトJIS (コードページ 932) として読めないバイトがあります")},
        {"only commas", bytes(",,,\r\n,,\r\n"),
            QStringLiteral("1 行目: 元年の年「」は有効な整数ではありません")},
        {"a good line of 1 MB", bytes("1868," + longLine + ",x\r\n"), {}},
        // The line is quoted once, cut at 80 characters: the message box shows at once.
        {"a line of 1 MB without its reading", bytes("1868," + longLine + "\r\n"),
            QStringLiteral("1 行目「1868,%1…」に読みの項目がありません").arg(QString(75, u'x'))},
        {"a year of 1 MB", bytes(longLine + cp932(QStringLiteral(",明治,めいじ\r\n"))),
            QStringLiteral("1 行目: 元年の年「%1…」は有効な整数ではありません").arg(QString(80, u'x'))},
    };
    for (const auto &c : cases) {
        // Each case starts from nothing at that path; the "missing" case's maker then leaves it
        // that way.
        removeEntry(eraFile());
        c.make(eraFile());
        // The snapshot is taken after the case's file exists and before the run, without the
        // settings file, which stop() may write.
        const auto before = otherFiles({settingsFile()});
        start();
        if (c.reason.isEmpty()) {
            EXPECT_EQ(errors, QStringList()) << c.name;
        } else {
            expectOneError(eraFile(), c.reason, c.name);
            // A bound on the whole message, so even a 1 MB line leaves the message box short.
            EXPECT_LT(errors.value(0).size(), 300) << c.name;
        }
        expectUsable(c.name);
        stop();
        EXPECT_EQ(otherFiles({settingsFile()}), before) << c.name;
        // The settings written by this run are removed, so the next case starts without them.
        removeEntry(settingsFile());
    }
}

TEST_F(Faults, SettingsFilesThatCannotBeReadAsTextAreReportedAndNeverRewritten)
{
    useShippedEraFile();
    // The sixteen bytes are given with an explicit length so that their zero bytes are kept; the
    // first zero is the 8th byte, after seven non-zero ones, as the "a link to a program" case
    // expects.
    writeFileBytes(inFolder("program"),
        QByteArray("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
            16)
            + randomBytes(4096));
    // BOM FF FE, then the 19 UTF-16 code units of "[Window]\r\nLeft=10\r\n", stored little-endian
    // on the host, which is 38 bytes. '[' becomes 5B 00, so the first zero is byte 4.
    const QByteArray utf16 = QByteArray("\xff\xfe", 2)
        + QByteArray(reinterpret_cast<const char *>(u"[Window]\r\nLeft=10\r\n"), 38);
    // In "lines after a zero byte" the first two lines are 10 and 9 bytes, so the zero is byte 20.
    // (16 << 20) + 1 is 16,777,217, the figure in the last message.
    const struct {
        const char *name;
        Make make;
        QString reason;
    } cases[] = {
        {"unreadable", makeUnreadable, QStringLiteral("を読めません: アクセスする権限がありません")},
        {"a folder in its place", makeFolder, QStringLiteral("を読めません: フォルダーです")},
        {"a FIFO in its place", makeFifo,
            QStringLiteral("を読めません: 通常のファイルではなく、名前付きパイプ (FIFO) です")},
        {"a link to /dev/null", linkTo(QStringLiteral("/dev/null")),
            QStringLiteral("を読めません: 通常のファイルではなく、デバイスです")},
        {"a link to /dev/urandom", linkTo(QStringLiteral("/dev/urandom")),
            QStringLiteral("を読めません: 通常のファイルではなく、デバイスです")},
        {"a link to nothing", linkTo(inFolder("nowhere.ini")),
            QStringLiteral("を読めません: リンク先がありません")},
        {"a link to a program", linkTo(inFolder("program")),
            QStringLiteral("を読めません: 8 バイト目にゼロのバイトがあり、テキストではありません")},
        {"lines after a zero byte",
            bytes(QByteArray("[Window]\r\nLeft=10\r\n\0\r\n[Tab]\r\nIndex=1\r\n", 35)),
            QStringLiteral("を読めません: 20 バイト目にゼロのバイトがあり、テキストではありません")},
        {"UTF-16", bytes(utf16),
            QStringLiteral("を読めません: 4 バイト目にゼロのバイトがあり、テキストではありません")},
        {"bytes that are not code page 932", bytes("[Window]\r\n\xff\xfe odd\r\nLeft=10\r\n"),
            QStringLiteral(
                "を読めません: 2 行目にシフトJIS (コードページ 932) として読めないバイトがあります")},
        // Exactly the limit is read, and then its first byte refused: the size is no reason yet.
        {"exactly 16 MiB", sparse(qint64(16) << 20),
            QStringLiteral("を読めません: 1 バイト目にゼロのバイトがあり、テキストではありません")},
        {"larger than 16 MiB", sparse((qint64(16) << 20) + 1),
            QStringLiteral("を読めません: 大きすぎます (16,777,217 バイト。読めるのは 16 MiB までです)")},
    };
    for (const auto &c : cases) {
        removeEntry(settingsFile());
        c.make(settingsFile());
        // Nothing is excluded, the settings file included: these files must come through the run
        // byte for byte.
        const auto before = otherFiles();
        start();
        // The error is already there after start(), because the file is refused when it is read.
        expectOneError(settingsFile(), c.reason, c.name);
        expectUsable(c.name);
        stop();
        // Nothing more is reported at the end, and nothing was written.
        EXPECT_EQ(errors.size(), 1) << c.name;
        EXPECT_EQ(otherFiles(), before) << c.name;
    }
}

TEST_F(Faults, SettingsFilesOfTextKeepEveryLineAndLinksLeadToTheirTarget)
{
    useShippedEraFile();
    QByteArray huge;
    // Each line is 11 bytes plus its number's digits; the 1,088,890 digits bring the total to
    // 3,288,890 bytes, well under the 16 MiB limit.
    for (int i = 0; i < 200000; ++i)
        huge += "key" + QByteArray::number(i) + "=value\r\n";
    writeFileBytes(settingsFile(), huge);
    start();
    stop();
    EXPECT_EQ(errors, QStringList());
    // startsWith, because the program adds its own sections after every original line.
    EXPECT_TRUE(readFileBytes(settingsFile()).startsWith(huge));

    // A dotfile manager keeps the file elsewhere and links to it: the target is replaced, in its
    // own folder, and the link stays.
    const QString dotfiles = inFolder("dotfiles");
    const QString target = dotfiles + QStringLiteral("/setting.ini");
    // The real file lives in dotfiles, and data/setting.ini is made a relative link to it.
    makeFolder(dotfiles);
    writeFileBytes(target, "; mine\r\n[Window]\r\nLeft=120\r\nTop=80\r\n");
    removeEntry(settingsFile());
    ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/setting.ini"), settingsFile()));
    // The link itself stays in the snapshot, so a run that replaced the link with a file would
    // show as a change.
    const auto before = otherFiles({target});
    start();
    // Left=120 and Top=80 from the linked file place the window, which shows that the target was
    // read through the link.
    EXPECT_EQ(findWidget(QStringLiteral("FormMain"))->frameGeometry().topLeft(), QPoint(120, 80));
    stop();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(otherFiles({target}), before);
    // The comment line and the [Window] section are kept as they were; a blank line and the
    // program's [Tab] section follow them.
    EXPECT_EQ(readFileBytes(target),
        QByteArray("; mine\r\n[Window]\r\nLeft=120\r\nTop=80\r\n\r\n[Tab]\r\nIndex=0\r\n"));
}

TEST_F(Faults, SettingsThatCannotBeSavedAtTheEndAreReportedOnceAndLeftAlone)
{
    const QByteArray stored = "; the user's own settings, long enough to pass a file-size limit\r\n"
                              "[Window]\r\nLeft=300\r\nTop=200\r\n";
    const struct {
        const char *name;
        std::function<void()> duringTheRun;
        QString reason;
        // When true, a FileSizeLimit lives only while stop() runs.
        bool sizeLimit;
    } cases[] = {
        // The program ignores SIGXFSZ itself; this test does not.
        {"past the file-size limit", [] {},
            QStringLiteral("に書き込めません: ファイルが大きすぎます (ファイルの大きさの制限を超えました)"),
            true},
        {"the data folder gone", [&] { QDir(inFolder("data")).removeRecursively(); },
            QStringLiteral("に書き込めません: フォルダー %1 がありません").arg(inFolder("data")), false},
        {"a FIFO put in its place",
            [&] {
                removeEntry(settingsFile());
                makeFifo(settingsFile());
            },
            QStringLiteral("を読めません: 通常のファイルではなく、名前付きパイプ (FIFO) です"), false},
        {"a link to /dev/null put in its place",
            [&] {
                removeEntry(settingsFile());
                linkTo(QStringLiteral("/dev/null"))(settingsFile());
            },
            QStringLiteral("を読めません: 通常のファイルではなく、デバイスです"), false},
    };
    for (const auto &c : cases) {
        // Brings back the data folder that "the data folder gone" removed.
        QDir(exeFolder()).mkdir(QStringLiteral("data"));
        useShippedEraFile();
        writeFileBytes(settingsFile(), stored);
        start();
        // Each fault is put in place only after a start that reported nothing, so the error can
        // come only from the save at stop().
        EXPECT_EQ(errors, QStringList()) << c.name;
        c.duringTheRun();
        // Taken after the fault is in place, so only what stop() does is compared; the settings
        // file is not excluded, since nothing may be written.
        const auto before = otherFiles();
        {
            // The optional gives the limit a lifetime that ends with this block, before the checks
            // below run.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace();
            stop();
        }
        // The FIFO and /dev/null cases expect a reading error at the end, because the file that is
        // there is read again when the settings are saved.
        expectOneError(settingsFile(), c.reason, c.name);
        EXPECT_EQ(otherFiles(), before) << c.name;
        removeEntry(settingsFile());
    }
}

TEST_F(Faults, ExportsThatCannotBeWrittenAreReportedAndLeaveEveryFileAlone)
{
    const QString existing = inFolder("existing.csv");
    const QString locked = inFolder("locked");
    const QString link = inFolder("link.csv");
    const QString target = inFolder("elsewhere/target.csv");
    const QByteArray written = cp932(QStringLiteral("1868年,明治,めいじ\r\n1912年,大正,たいしょう\r\n"));
    // Rows and columns count from zero, shown as 1 行目 for row 0. NAME_MAX is 255 on Linux, so 252
    // x's plus ".csv" make 256 bytes, one too many; 251 plus ".csv" make 255, and 84 × 3 UTF-8
    // bytes of 暦 plus ".cs" make 255 too.
    const struct {
        const char *name;
        std::function<QString()> make; // sets files up; gives the path chosen in the dialog
        QList<std::tuple<int, int, QString>> edits; // row, column, text
        QStringList unchecked;
        QString reason; // empty: written
        QByteArray bytes; // the file's bytes when written
        bool sizeLimit = false;
    } cases[] = {
        {"past the file-size limit",
            [&] {
                // The existing export must survive intact, which the check on goalBefore confirms.
                writeFileBytes(existing, "an existing export that a size limit must not cut short\r\n");
                return existing;
            },
            {}, {},
            QStringLiteral("に書き込めません: ファイルが大きすぎます (ファイルの大きさの制限を超えました)"),
            {}, true},
        {"a writable file in a folder without write access",
            [&] {
                makeFolder(locked);
                writeFileBytes(locked + QStringLiteral("/out.csv"), "kept\r\n");
                // The file keeps its write bit and only the folder loses it, so the reason given
                // names the folder.
                QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
                return locked + QStringLiteral("/out.csv");
            },
            {}, {}, QStringLiteral("に書き込めません: フォルダー %1 に書き込む権限がありません").arg(locked),
            {}},
        {"a folder that does not exist", [&] { return inFolder("no/such/out.csv"); }, {}, {},
            QStringLiteral("に書き込めません: フォルダー %1 がありません").arg(inFolder("no/such")), {}},
        {"a read-only file",
            [&] {
                writeFileBytes(existing, "read-only\r\n");
                // The owner may read it but not write it; the folder stays writable.
                QFile::setPermissions(existing, QFile::ReadOwner);
                return existing;
            },
            {}, {}, QStringLiteral("に書き込めません: アクセスする権限がありません"), {}},
        {"a FIFO",
            [&] {
                makeFifo(existing);
                return existing;
            },
            {}, {}, QStringLiteral("に書き込めません: 通常のファイルではなく、名前付きパイプ (FIFO) です"),
            {}},
        {"a device", [] { return QStringLiteral("/dev/null"); }, {}, {},
            QStringLiteral("に書き込めません: 通常のファイルではなく、デバイスです"), {}},
        {"a link to /dev/null",
            [&] {
                linkTo(QStringLiteral("/dev/null"))(link);
                return link;
            },
            {}, {},
            QStringLiteral("に書き込めません: リンク先 /dev/null は通常のファイルではなく、デバイスです"),
            {}},
        {"a link to nothing",
            [&] {
                linkTo(inFolder("nowhere.csv"))(link);
                return link;
            },
            {}, {}, QStringLiteral("に書き込めません: リンク先がありません"), {}},
        {"a folder",
            [&] {
                makeFolder(existing);
                return existing;
            },
            {}, {}, QStringLiteral("に書き込めません: フォルダーです"), {}},
        {"a path through a file",
            [&] {
                writeFileBytes(existing, "kept\r\n");
                // existing is a regular file, so a path through it cannot reach any folder.
                return existing + QStringLiteral("/out.csv");
            },
            {}, {}, QStringLiteral("に書き込めません: 途中のフォルダーがフォルダーではありません"), {}},
        {"a name longer than the file system takes",
            [&] { return inFolder("") + QString(NAME_MAX - 3, u'x') + QStringLiteral(".csv"); }, {}, {},
            QStringLiteral("に書き込めません: 名前が長すぎます"), {}},
        {"a link to itself",
            [&] {
                // The link names its own absolute path, so resolving it never ends.
                linkTo(link)(link);
                return link;
            },
            {}, {}, QStringLiteral("に書き込めません: リンクが循環しているか、多すぎます"), {}},
        {"two characters code page 932 cannot hold in a row: the left one", [&] { return existing; },
            {{0, 2, QStringLiteral("めいじ🙂")}, {0, 1, QStringLiteral("明治😀")}}, {},
            QStringLiteral("に出力しませんでした: 1 行目の「年号」にある文字「😀」"), {}},
        {"such characters in two rows: the upper one", [&] { return existing; },
            {{1, 0, QStringLiteral("1912年😀")}, {0, 2, QStringLiteral("めいじ🙂")}}, {},
            QStringLiteral(
                "に出力しませんでした: 1 行目の「読み」にある文字「🙂」"),
            {}},
        // Invisible characters are named by their code points, or the message shows nothing.
        {"a right-to-left mark", [&] { return existing; }, {{0, 1, QStringLiteral("明治\u200F")}}, {},
            QStringLiteral("に出力しませんでした: 1 行目の「年号」にある文字「U+200F」"), {}},
        {"a zero-width space", [&] { return existing; }, {{1, 2, QStringLiteral("たい\u200Bしょう")}}, {},
            QStringLiteral("に出力しませんでした: 2 行目の「読み」にある文字「U+200B」"), {}},
        {"a byte order mark", [&] { return existing; }, {{0, 0, QStringLiteral("\uFEFF1868年")}}, {},
            QStringLiteral("に出力しませんでした: 1 行目の「元年の年(西暦)」にある文字「U+FEFF」"), {}},
        {"a control", [&] { return existing; }, {{0, 2, QStringLiteral("めい\u0085じ")}}, {},
            QStringLiteral("に出力しませんでした: 1 行目の「読み」にある文字「U+0085」"), {}},
        {"a voiced mark that composes with nothing", [&] { return existing; },
            {{0, 1, QStringLiteral("明\u3099治")}}, {},
            QStringLiteral("に出力しませんでした: 1 行目の「年号」にある文字「U+3099」"), {}},
        {"such a character in a column not written", [&] { return existing; },
            {{0, 0, QStringLiteral("1868年😀")}}, {QStringLiteral("ChkAllOut"), QStringLiteral("ChkYear")}, {},
            cp932(QStringLiteral("明治,めいじ\r\n大正,たいしょう\r\n"))},
        // Pasted with its line end: the cell stays one field, and the file one line per row.
        {"a line break in a cell", [&] { return existing; }, {{0, 1, QStringLiteral("明治\r\n")}}, {}, {},
            cp932(QStringLiteral("1868年,\"明治\r\n\",めいじ\r\n1912年,大正,たいしょう\r\n"))},
        {"a link to a regular file",
            [&] {
                makeFolder(inFolder("elsewhere"));
                writeFileBytes(target, "old\r\n");
                // Relative to the program folder, where the link itself lies.
                linkTo(QStringLiteral("elsewhere/target.csv"))(link);
                return link;
            },
            {}, {}, {}, written},
        // Every name the file system accepts: the temporary file's name does not grow with it.
        {"a name of 255 bytes",
            [&] { return exeFolder() + u'/' + QString(251, u'x') + QStringLiteral(".csv"); }, {}, {}, {},
            written},
        {"a name of 84 Japanese characters",
            [&] { return exeFolder() + u'/' + QString(84, u'暦') + QStringLiteral(".cs"); }, {}, {}, {},
            written},
        // The program's own files are refused whatever the answer to the dialog's question.
        {"the era data file", [&] { return eraFile(); }, {}, {},
            QStringLiteral("に出力しませんでした: このプログラムの年号のデータファイル (%1) です")
                .arg(eraFile()),
            {}},
        {"the era data file through a link",
            [&] {
                // A symbolic link to the real era data file; the program must see through it.
                linkTo(eraFile())(link);
                return link;
            },
            {}, {}, QStringLiteral("このプログラムの年号のデータファイル (%1) です").arg(eraFile()), {}},
        {"the settings file, not written yet", [&] { return settingsFile(); }, {}, {},
            QStringLiteral("このプログラムの設定ファイル (%1) です").arg(settingsFile()), {}},
        {"the settings file through a folder link",
            [&] {
                writeFileBytes(settingsFile(), "[Window]\r\nLeft=10\r\n");
                // elsewhere becomes a link to the data folder, so elsewhere/setting.ini is the
                // settings file under another name.
                linkTo(inFolder("data"))(inFolder("elsewhere"));
                return inFolder("elsewhere/setting.ini");
            },
            {}, {}, QStringLiteral("このプログラムの設定ファイル (%1) です").arg(settingsFile()), {}},
        {"the executable through a hard link",
            [&] {
                // Made executable and hard-linked, so existing and nenrin are one file with two
                // names; the message names the executable's own path.
                writeFileBytes(inFolder("nenrin"),
                    "\x7f"
                    "ELF, the program itself");
                QFile::setPermissions(
                    inFolder("nenrin"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                EXPECT_EQ(::link(QFile::encodeName(inFolder("nenrin")).constData(),
                              QFile::encodeName(existing).constData()),
                    0);
                return existing;
            },
            {}, {}, QStringLiteral("このプログラムの実行ファイル (%1) です").arg(inFolder("nenrin")), {}},
    };
    for (const auto &c : cases) {
        // Every path a case may have made is cleared first, so each case starts from the same
        // folder.
        for (const QString &path :
            {existing, locked, link, inFolder("elsewhere"), inFolder("nenrin"), settingsFile()})
            removeEntry(path);
        const QString path = c.make();
        // Where the bytes go: the link's target, or the file itself.
        const QString goal = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
        // Every save dialog answers with this case's path until the override is reset below, so
        // the later tests get no canned answer.
        TSaveDialog::overrideAnswer([&](const TSaveDialog &) { return dialogAnswer(path); });
        startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,大正,たいしょう")});
        openList();
        const auto before = otherFiles({settingsFile(), goal});
        // Kept apart from the snapshot, which excludes goal, so that a refused write can be
        // checked to leave goal exactly as it was.
        const QString goalBefore = entryState(goal);
        for (const auto &[row, column, text] : c.edits)
            editCell(row, column, text);
        for (const QString &box : c.unchecked)
            click(box.toUtf8().constData());
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace();
            // The limit covers only the export, not the start or the edits.
            click("BtnOutput");
        }
        TSaveDialog::overrideAnswer({});
        if (c.reason.isEmpty()) {
            EXPECT_EQ(errors, QStringList()) << c.name;
            EXPECT_EQ(readFileBytes(goal), c.bytes) << c.name;
        } else {
            expectOneError(path, c.reason, c.name);
            // On refusal the target is compared as a whole: no partial write, no replacement.
            EXPECT_EQ(entryState(goal), goalBefore) << c.name;
        }
        expectUsable(c.name);
        // No temporary file may stay behind in the folder, whatever the outcome.
        EXPECT_EQ(otherFiles({settingsFile(), goal}), before) << c.name;
        stop();
    }
    // The locked case leaves its folder read-only; write access is given back so that the folder
    // can be removed afterwards.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A disk that is really full needs a small file system of its own: tests/run_as_user.sh mounts
// one where it may (as root) and names it in NENRIN_SMALL_DISK.
TEST_F(Faults, FullDiskIsReportedAsSuchAndLeavesTheOldFile)
{
    const QString disk = qEnvironmentVariable("NENRIN_SMALL_DISK");
    // Without the variable there is no disk that can really fill up, so the case is skipped rather
    // than failed.
    if (disk.isEmpty())
        GTEST_SKIP() << "no small file system to fill (NENRIN_SMALL_DISK is set when run as root)";
    const QString existing = disk + QStringLiteral("/existing.csv");
    writeFileBytes(existing, "an existing export that a full disk must not cut short\r\n");
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Writes 4096-byte blocks until a write or a flush falls short, that is, until the disk is
        // full.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    // Taken once the disk is full, so the check covers both the old export and any temporary file
    // left behind.
    const auto before = treeState(disk);
    TSaveDialog::overrideAnswer([&](const TSaveDialog &) { return dialogAnswer(existing); });
    startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,大正,たいしょう")});
    openList();
    click("BtnOutput");
    TSaveDialog::overrideAnswer({});
    expectOneError(existing, QStringLiteral("に書き込めません: ディスクの空きがありません"), "full disk");
    expectUsable("full disk");
    EXPECT_EQ(treeState(disk), before);
    // The disk is emptied again so that later runs start with room.
    QFile::remove(disk + QStringLiteral("/filler"));
    QFile::remove(existing);
}

TEST_F(Faults, InstalledCopyReadsItsShippedSettingsUntilTheUserHasOwn)
{
    useShippedEraFile();
    const QByteArray shipped = "[Window]\r\nLeft=120\r\nTop=80\r\n\r\n[Tab]\r\nIndex=1\r\n";
    writeFileBytes(settingsFile(), shipped);
    // QTemporaryDir removes the folder when the test ends.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString own = config.filePath(QStringLiteral("Nenrin/setting.ini"));
    // With the data folder read-only the copy acts as installed: the shipped file is read, and
    // saving goes to XDG_CONFIG_HOME.
    QFile::setPermissions(inFolder("data"), QFile::ReadOwner | QFile::ExeOwner);
    const auto tabs = [this] { return find<QTabWidget>(QStringLiteral("PageControl1")); };

    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(findWidget(QStringLiteral("FormMain"))->frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(tabs()->currentIndex(), 1);
    // Changing the tab makes the saved file differ from the shipped one, so the checks below can
    // tell the two apart.
    tabs()->tabBar()->setCurrentIndex(0);
    stop();
    EXPECT_EQ(errors, QStringList());
    // The shipped file is never written to.
    EXPECT_EQ(readFileBytes(settingsFile()), shipped);
    EXPECT_EQ(readFileBytes(own), QByteArray("[Window]\r\nLeft=120\r\nTop=80\r\n\r\n[Tab]\r\nIndex=0\r\n"));

    // From now on the user's own file is the one read.
    start();
    // Index=0 can only come from the user's own file, since the shipped one still says 1.
    EXPECT_EQ(tabs()->currentIndex(), 0);
    stop();
    // The data folder and the environment are put back for the tests that follow.
    QFile::setPermissions(inFolder("data"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_CONFIG_HOME");
}

// An installed copy keeps its settings in the user's folder: a relative XDG_CONFIG_HOME is
// ignored, and a home that is missing or unusable is never made, nor a folder at the root; the
// error at the end says why, with the path as it is.
TEST_F(Faults, InstalledCopyWithoutAUsableHomeSaysWhyAndMakesNoFolder)
{
    useShippedEraFile();
    // As in the test above, a read-only data folder makes the copy save under the home folder.
    QFile::setPermissions(inFolder("data"), QFile::ReadOwner | QFile::ExeOwner);
    const QTemporaryDir homes;
    const QString current = homes.filePath(QStringLiteral("current"));
    makeFolder(current);
    makeFolder(homes.filePath(QStringLiteral("home")));
    makeFolder(homes.filePath(QStringLiteral("locked")));
    // locked can be read and entered but not written, so .config cannot be made inside it.
    QFile::setPermissions(homes.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray base = QFile::encodeName(homes.path());
    // getpwuid gives null when there is no account entry; the account home is then taken as empty.
    const passwd *account = getpwuid(geteuid());
    const QString accountHome = QFile::decodeName(account ? account->pw_dir : "");
    // These two are recorded so the loop can check that no run makes /.config or the account's
    // home.
    const bool rootConfig = QFileInfo::exists(QStringLiteral("/.config"));
    const bool accountHomeThere = QFileInfo::exists(accountHome);
    // A named nullopt, so cases read "unset" where HOME or XDG_CONFIG_HOME must be removed.
    const std::nullopt_t unset = std::nullopt;
    const struct {
        const char *name;
        std::optional<QByteArray> home, configHome;
        QString saved; // the settings file written, or the error's text
        bool written;
        bool runs = true;
    } cases[] = {
        {"a relative XDG_CONFIG_HOME", base + "/home", "relcfg",
            homes.filePath(QStringLiteral("home/.config/Nenrin/setting.ini")), true},
        {"a home that is not UTF-8", base + "/home\xff", unset,
            QStringView(pathFromBytes((base + "/home\xff/.config/Nenrin/setting.ini").toStdString()))
                .toString(),
            true},
        {"a missing home", base + "/gone", unset,
            QStringLiteral("設定ファイル %1/gone/.config/Nenrin/setting.ini に書き込めません: "
                           "ホームフォルダー %1/gone がありません")
                .arg(homes.path()),
            false},
        {"a home the user may not write", base + "/locked", unset,
            QStringLiteral(
                "設定ファイル %1/locked/.config/Nenrin/setting.ini に書き込めません: フォルダー %1/locked "
                "に書き込む権限がないため、フォルダー %1/locked/.config を作れません")
                .arg(homes.path()),
            false},
        {"the root as home", "/", unset,
            QStringLiteral("設定ファイル /.config/Nenrin/setting.ini に書き込めません: フォルダー /.config "
                           "がありません"),
            false, !rootConfig},
        // Only where the account's home is missing too, as nobody's is: otherwise this would
        // write into the user's real home.
        {"HOME unset", unset, unset,
            QStringLiteral("設定ファイル %1/.config/Nenrin/setting.ini に書き込めません: ホームフォルダー %1 "
                           "がありません")
                .arg(accountHome),
            false, !accountHome.isEmpty() && !accountHomeThere},
    };
    const QString savedCurrent = QDir::currentPath();
    // A relative XDG_CONFIG_HOME would resolve against this folder, and the check at the end of
    // each case looks here.
    QDir::setCurrent(current);
    const QByteArray savedHome = qgetenv("HOME");
    // Made from raw bytes, because the name is not UTF-8 and QString cannot name it directly.
    ASSERT_EQ(mkdir((base + "/home\xff").constData(), 0700), 0);
    for (const auto &c : cases) {
        // The root case runs only where /.config does not exist, and the HOME-unset case only
        // where the account's home is missing.
        if (!c.runs)
            continue;
        SCOPED_TRACE(c.name);
        // The conditional operator either sets the variable to the case's value or removes it.
        c.home ? qputenv("HOME", *c.home) : qunsetenv("HOME");
        c.configHome ? qputenv("XDG_CONFIG_HOME", *c.configHome) : qunsetenv("XDG_CONFIG_HOME");
        const auto before = treeState(homes.path());
        start();
        // No error at start: a missing or unusable home shows only when the settings are saved at
        // stop().
        EXPECT_EQ(errors, QStringList());
        stop();
        if (c.written) {
            EXPECT_EQ(errors, QStringList());
            EXPECT_TRUE(readFileAt(QByteArray::fromStdString(pathToBytes(c.saved.toStdU16String())))
                            .startsWith("[Window]\r\nLeft="));
        } else {
            // The error's whole text is compared, path included as it is, and the homes tree must
            // be unchanged.
            EXPECT_EQ(errors, QStringList {c.saved});
            EXPECT_EQ(treeState(homes.path()), before);
        }
        // Nothing under the current folder, whatever XDG_CONFIG_HOME says, nor at the root.
        EXPECT_EQ(treeState(current).size(), 1);
        EXPECT_EQ(QFileInfo::exists(QStringLiteral("/.config")), rootConfig);
        EXPECT_EQ(QFileInfo::exists(accountHome), accountHomeThere);
        // Settings written by a case are removed, so the next case starts with an empty home.
        QDir(homes.filePath(QStringLiteral("home/.config"))).removeRecursively();
        removeTreeAt(base + "/home\xff/.config");
    }
    removeTreeAt(base + "/home\xff");
    QDir::setCurrent(savedCurrent);
    qputenv("HOME", savedHome);
    qunsetenv("XDG_CONFIG_HOME");
    QFile::setPermissions(
        homes.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(inFolder("data"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Names are the system's bytes: a program folder, an export target and a folder named in a
// message that are not UTF-8 work, and the message shows the bytes as \xFF.
TEST_F(Faults, NamesThatAreNotUtf8WorkAndShowReadably)
{
    // The folder name ends in bytes FF FE, which are not UTF-8; messages show them as \xFF\xFE in
    // uppercase hex.
    const QByteArray folder = QFile::encodeName(exeFolder()) + "/bad\xff\xfename";
    const QString shown = exeFolder() + QStringLiteral("/bad\\xFF\\xFEname");
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/data").constData(), 0700), 0);
    writeFileAt(folder + "/data/JapCalData.dat",
        cp932(QStringLiteral("1868,明治,めいじ\r\n1912,大正,たいしょう\r\n")));
    // Points the program at the non-UTF-8 folder, so its data folder and settings lie there.
    TApplication::overrideExeName(pathFromBytes((folder + "/nenrin").toStdString()));
    std::optional<QString> answer;
    // answer is captured by reference, so each click uses whatever it holds at that moment.
    TSaveDialog::overrideAnswer([&](const TSaveDialog &) { return dialogAnswer(answer); });

    start();
    EXPECT_EQ(errors, QStringList());
    // The list window is looked up again, since this start built new windows.
    list = findWidget(QStringLiteral("FormColData"));
    openList();
    EXPECT_EQ(column(1), (QStringList {"明治", "大正"}));
    // 明 in code page 932, which is not UTF-8.
    answer = QStringView(pathFromBytes((folder + "/\x96\xbe.csv").toStdString())).toString();
    click("BtnOutput");
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(readFileAt(folder + "/\x96\xbe.csv"),
        cp932(QStringLiteral("1868年,明治,めいじ\r\n1912年,大正,たいしょう\r\n")));
    answer = QStringView(pathFromBytes((folder + "/no\xff/out.csv").toStdString())).toString();
    click("BtnOutput");
    // The path is part of the reason here, so the whole message is matched there.
    expectOneError(QString(),
        QStringLiteral("ファイル %1/no\\xFF/out.csv に書き込めません: フォルダー %1/no\\xFF がありません")
            .arg(shown),
        "a missing folder");
    answer = QStringView(pathFromBytes((folder + "/data/JapCalData.dat").toStdString())).toString();
    // Cleared so that expectOneError sees only this click's error.
    errors.clear();
    click("BtnOutput");
    expectOneError(QString(),
        QStringLiteral("このプログラムの年号のデータファイル (%1/data/JapCalData.dat) です").arg(shown),
        "the era data file");
    stop();
    TSaveDialog::overrideAnswer({});
    // The settings were saved into the non-UTF-8 folder.
    EXPECT_TRUE(readFileAt(folder + "/data/setting.ini").startsWith("[Window]\r\nLeft="));
    // The refused export left the era data file as it was written above.
    EXPECT_EQ(readFileAt(folder + "/data/JapCalData.dat"),
        cp932(QStringLiteral("1868,明治,めいじ\r\n1912,大正,たいしょう\r\n")));
    // Points the program back at the default program folder before the folder is removed.
    TApplication::overrideExeName((exeFolder() + QStringLiteral("/nenrin")).toStdU16String());
    removeTreeAt(folder);
}

// The windows may go while still shown, the focus in the edited picker: their destruction then
// moves the focus, and the picker fires its events on a window half destroyed. No handler may run
// then (the sanitizer build catches one that would). At the end of a desktop session the loop is
// left by quit().
TEST_F(Faults, ProgramEndedWithThePickerFocusedAndEditedEndsCleanlyAndSaves)
{
    useShippedEraFile();
    // Types an era key into the picker, as an input method commits it, and leaves the focus there.
    const auto editPicker = [this] {
        QWidget *window = findWidget(QStringLiteral("FormMain"));
        // The window must be active, or the picker does not keep the focus.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        showTab(QStringLiteral("TabSheet1"));
        auto *picker = find<QComboBox>(QStringLiteral("ComboWareki"));
        picker->setFocus();
        // Ctrl+A selects the current text, so the committed string replaces it rather than being
        // added to it.
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("令和[れいわ]"));
        QApplication::sendEvent(picker, &typed);
        QCoreApplication::processEvents();
        EXPECT_TRUE(picker->hasFocus());
        // Reiwa began in 2019, so the era key committed gives 令和元年 → 2019年, which shows the edit
        // reached the handlers.
        EXPECT_EQ(
            find<QLineEdit>(QStringLiteral("EditWaToSei"))->text(), QStringLiteral("令和元年 → 2019年"));
    };
    const struct {
        const char *name;
        std::function<int()> run; // the program's exit status
    } cases[] = {
        {"the loop left by quit()",
            [&] {
                // A zero timer fires once run()'s loop has started, so the edit and quit() happen
                // inside the loop.
                QTimer::singleShot(0, [&] {
                    editPicker();
                    QCoreApplication::quit();
                });
                return Nenrin::run();
            }},
        {"the windows destroyed while shown",
            [&] {
                // No event loop is run: the windows are built, edited and destroyed directly.
                Nenrin::createWindows();
                editPicker();
                Nenrin::destroyWindows();
                return 0;
            }},
    };
    for (const auto &c : cases) {
        // Removed first, so the check below can only pass on a file saved by this case.
        removeEntry(settingsFile());
        errors.clear();
        EXPECT_EQ(c.run(), 0) << c.name;
        EXPECT_EQ(errors, QStringList()) << c.name;
        // Index=1 is the tab editPicker showed, so the saved file reflects state from just before
        // the end.
        EXPECT_TRUE(readFileBytes(settingsFile()).endsWith("[Tab]\r\nIndex=1\r\n")) << c.name;
    }
}

TEST_F(Faults, EraListMethodsWorkBeforeTheWindowIsFirstShown)
{
    startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,大正,たいしょう")});
    // Called before openList shows the window, to check that neither needs a shown window.
    FormColData->checkIsCheked();
    FormColData->loadCalData();
    openList();
    EXPECT_EQ(column(1), (QStringList {"明治", "大正"}));
    // Output is enabled when the list is shown this way too.
    EXPECT_TRUE(inList("BtnOutput")->isEnabled());
}
