// Paths as the system's bytes, the reasons given for system errors, the user's configuration
// folder, and the temporary files of safe writes.

#include "files.h"
#include "qtprint.h"

#include <exceptions.h>
#include <filereason.h>
#include <filewriter.h>
#include <posixreason.h>
#include <syspath.h>
#include <system.h>
#include <userconfig.h>
#include <ustring.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Uses lstat, so a symbolic link counts as present by itself, even when what it points to is
// missing; a missing name gives false whatever the reason lstat failed.
bool exists(const QByteArray &name)
{
    struct stat info;
    return lstat(name.constData(), &info) == 0;
}

// Lists hidden and system entries too, since the temporary files start with a dot, leaves out .
// and .., and sorts by name so that a whole folder can be compared with one expected list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each byte that is not part of valid UTF-8 becomes one lone low surrogate, 0xDC00 plus the byte,
// so 0xFF becomes U+DCFF, and pathToBytes turns each such surrogate back into its byte. Overlong
// forms, encoded surrogates and code points past U+10FFFF are refused as UTF-8 and escaped byte by
// byte. The last case shows that bytes which would decode to an escape surrogate are escaped too,
// which keeps the mapping reversible.
TEST(SystemPath, BytesThatAreNotUtf8RoundTripAsLoneSurrogates)
{
    const struct {
        const char *name;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"ASCII", "/tmp/a b", u"/tmp/a b"},
        {"Japanese", "/\xe5\x92\x8c\xe6\x9a\xa6", u"/和暦"},
        {"beyond the basic plane", "\xf0\x9f\x98\x80", u"😀"},
        {"bytes that are not UTF-8", "bad\xff\xfename",
            u"bad\xDCFF\xDCFE"
            u"name"},
        {"an overlong slash", "\xc0\xaf", u"\xDCC0\xDCAF"},
        {"a surrogate in UTF-8", "\xed\xa0\x80", u"\xDCED\xDCA0\xDC80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"a sequence cut short", "\xe5\x92/x", u"\xDCE5\xDC92/x"},
        {"a lone continuation byte", "a\x80", u"a\xDC80"},
        {"an escape written as UTF-8", "\xed\xb3\xbf", u"\xDCED\xDCB3\xDCBF"},
    };
    // Both directions are checked for every case, so each case proves the round trip and not only
    // the decoding.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathFromBytes(c.bytes), c.text);
        EXPECT_EQ(pathToBytes(c.text), c.bytes);
    }
}

// displayPath writes escaped bytes and control characters as \x with two upper-case hex digits:
// the newline becomes \x0A and DEL becomes \x7F, while valid Japanese text is shown as it is.
TEST(SystemPath, MessagesShowBytesThatAreNotTextAsHex)
{
    const struct {
        std::string bytes;
        std::u16string shown;
    } cases[] = {
        {"/tmp/bad\xff\xfename", u"/tmp/bad\\xFF\\xFEname"},
        {"/\xe5\x92\x8c\xe6\x9a\xa6.csv", u"/和暦.csv"},
        {"line\nbreak\x7f", u"line\\x0Abreak\\x7F"},
        {"\xe5\x92", u"\\xE5\\x92"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(displayPath(pathFromBytes(c.bytes)), c.shown);
    }
}

// Trailing and doubled slashes are ignored when splitting, so "/a//b//" gives folder "/a" and name
// "b"; a bare name has the folder ".", and a file at the root keeps "/" as its folder.
TEST(SystemPath, FolderNameAndJoin)
{
    const struct {
        const char *path, *folder, *name;
    } parts[] = {
        {"/a/b/c.csv", "/a/b", "c.csv"},
        {"/c.csv", "/", "c.csv"},
        {"c.csv", ".", "c.csv"},
        {"/a//b//", "/a", "b"},
        {"//x", "/", "x"},
    };
    for (const auto &c : parts) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folderOfPath(fromAscii(c.path)), fromAscii(c.folder));
        EXPECT_EQ(fileNameOfPath(fromAscii(c.path)), fromAscii(c.name));
    }
    // joinPath adds a slash only where the folder does not already end with one, and an empty
    // folder leaves the name alone.
    const struct {
        const char *folder, *name, *joined;
    } joins[] = {
        {"/", "x", "/x"},
        {"/a", "x", "/a/x"},
        {"/a/", "x", "/a/x"},
        {"", "x", "x"},
    };
    for (const auto &c : joins) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(joinPath(fromAscii(c.folder), fromAscii(c.name)), fromAscii(c.joined));
    }
}

// Files with equal contents are different, and a hard link and a symbolic link are the same as
// their target, while a missing name differs from an existing file. Two missing names compare
// equal when they have the same name in the same folder, even when one reaches that folder through
// a link.
TEST(SystemPath, SameFileIsTheSameIdentityThroughLinks)
{
    const QTemporaryDir dir;
    const auto at = [&](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
    writeFileBytes(at("a"), "a");
    writeFileBytes(at("other"), "a");
    // POSIX link makes a hard link; QFile::link makes symbolic ones, used below with relative
    // targets so that they resolve inside the temporary folder.
    ASSERT_EQ(link(QFile::encodeName(at("a")).constData(), QFile::encodeName(at("hard")).constData()), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("a"), at("soft")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(QStringLiteral("folder"), at("folder link")));
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"a", "a", true},
        {"a", "hard", true},
        {"soft", "a", true},
        {"a", "other", false},
        {"a", "missing", false},
        {"missing", "a", false},
        {"folder/missing", "folder/missing", true},
        {"folder link/missing", "folder/missing", true},
        {"folder/missing", "folder/missing too", false},
        {"folder/missing", "missing", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sameFile(at(c.a).toStdU16String(), at(c.b).toStdU16String()), c.same);
    }
}

TEST(SystemPath, ExecutablePathIsTheRunningProgram)
{
    EXPECT_EQ(executablePath(), QCoreApplication::applicationFilePath().toStdU16String());
}

// The named errors must give exactly these reasons. The longer list below only needs a reason of
// its own for each code, which shows as a reason without the error number that the fallback
// carries.
TEST(SystemErrorReason, EveryErrorAFileSystemGivesHasAJapaneseReason)
{
    const struct {
        int error;
        const char *reason;
    } named[] = {
        {ESTALE, "ネットワーク上のファイルが見失われました (サーバーでファイルが消されたか、移されました)"},
        {ENOTSUP, "このファイルシステムではできない操作です"},
        {EOPNOTSUPP, "このファイルシステムではできない操作です"},
        {EOVERFLOW, "ファイルが大きすぎて扱えません"},
        {ENOTCONN, "ファイルシステムとの接続が切れています"},
        {EUCLEAN, "ファイルシステムが壊れています (検査と修復が必要です)"},
        {EEXIST, "同じ名前のものがすでにあります"},
        {ENOSPC, "ディスクの空きがありません"},
    };
    for (const auto &c : named) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(toUtf8(systemErrorReason(c.error)), c.reason);
    }
    // What open, read, write, fsync, rename, mkdir, stat, flock and readlink may give on a local,
    // network or FUSE file system.
    const int errors[] = {EACCES, EPERM, ENOENT, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EFBIG, EROFS, ENAMETOOLONG,
        ELOOP, EIO, EMFILE, ENFILE, ENOMEM, EBUSY, ETXTBSY, EEXIST, ENOTEMPTY, EMLINK, EXDEV, EINVAL, EILSEQ,
        ENOTSUP, ENOSYS, ENOTTY, EOVERFLOW, ESTALE, EAGAIN, EWOULDBLOCK, EINTR, ECANCELED, ENOLCK, EDEADLK,
        ENXIO, ENODEV, ENOMEDIUM, EMEDIUMTYPE, EUCLEAN, EBADMSG, EREMOTEIO, ENOTCONN, ECONNABORTED,
        ECONNRESET, ENOLINK, ECOMM, ESHUTDOWN, EPROTO, ECONNREFUSED, EHOSTDOWN, EHOSTUNREACH, ENETDOWN,
        ENETUNREACH, ENETRESET, ETIMEDOUT, ENOKEY, EKEYEXPIRED, EKEYREVOKED, EKEYREJECTED, ENODATA, ENOBUFS};
    // Where two names share one value, as EAGAIN and EWOULDBLOCK can, the same code is simply
    // checked twice.
    for (const int error : errors) {
        SCOPED_TRACE(error);
        const std::u16string reason = systemErrorReason(error);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find(u"エラー番号"), std::u16string::npos) << toUtf8(reason);
    }
    // A code with no reason of its own gets the general text with its number, here 4000.
    EXPECT_EQ(systemErrorReason(4000), u"システムのエラーです (エラー番号 4000)");
}

// Sets HOME and XDG_CONFIG_HOME for a while (nothing: unset) and puts them back.
class Environment {
public:
    // Each variable's earlier state is saved before it is changed, in the order HOME then
    // XDG_CONFIG_HOME.
    Environment(const std::optional<QByteArray> &home, const std::optional<QByteArray> &configHome)
    {
        set("HOME", home);
        set("XDG_CONFIG_HOME", configHome);
    }
    // Puts each variable back as it was: set again to its saved value, or unset if it had not been
    // set.
    ~Environment()
    {
        for (const auto &[name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    // qEnvironmentVariableIsSet is asked first because qgetenv gives an empty array both for an
    // unset variable and for one set to empty, and the cases tell those two apart.
    void set(const char *name, const std::optional<QByteArray> &value)
    {
        m_saved.push_back(
            {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    // Name and previous value of each variable changed; the names are string literals, so the
    // pointers stay valid for the object's life.
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

// An XDG_CONFIG_HOME that is empty or relative is ignored in favour of HOME/.config. An empty,
// relative or unset HOME falls back to the account's home from the password database. Redundant
// slashes are dropped, and bytes of HOME that are not UTF-8 come through as lone surrogates.
TEST(UserConfigFolder, FollowsTheXdgRulesAndIgnoresRelativePaths)
{
    // The expected fallback for the cases where HOME cannot be used, read for the effective user.
    const QString account = QFile::decodeName(getpwuid(geteuid())->pw_dir);
    const std::nullopt_t unset = std::nullopt;
    const struct {
        const char *name;
        std::optional<QByteArray> home, configHome;
        QString folder;
    } cases[] = {
        {"XDG_CONFIG_HOME", "/h", "/x/cfg", QStringLiteral("/x/cfg/Nenrin")},
        {"a relative XDG_CONFIG_HOME", "/h", "relcfg", QStringLiteral("/h/.config/Nenrin")},
        {"an empty XDG_CONFIG_HOME", "/h", "", QStringLiteral("/h/.config/Nenrin")},
        {"doubled and trailing slashes", "/h", "//x//cfg/", QStringLiteral("/x/cfg/Nenrin")},
        {"HOME with a trailing slash", "/h/", unset, QStringLiteral("/h/.config/Nenrin")},
        {"HOME at the root", "/", unset, QStringLiteral("/.config/Nenrin")},
        {"HOME unset: the account's", unset, unset, account + QStringLiteral("/.config/Nenrin")},
        {"an empty HOME", "", unset, account + QStringLiteral("/.config/Nenrin")},
        {"a relative HOME", "home", unset, account + QStringLiteral("/.config/Nenrin")},
        {"HOME not UTF-8", "/h\xff", unset, QString::fromUtf16(u"/h\xDCFF/.config/Nenrin")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Environment for each case restores the variables at the end of the iteration,
        // before the next case sets its own.
        const Environment environment(c.home, c.configHome);
        EXPECT_EQ(QStringView(TUserConfigFolder(u"Nenrin").path()).toString(), c.folder);
    }
}

// make either creates what is missing and returns no problem, or returns the message and leaves
// the folder unmade. A missing home folder and a missing XDG_CONFIG_HOME directly under the root
// are refused, and a file in the path is reported as a folder on the way that is not a folder.
TEST(UserConfigFolder, MakesMissingFoldersButNeverAHomeOrOneAtTheRoot)
{
    const QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("home")));
    writeFileBytes(dir.filePath(QStringLiteral("file")), "x");
    // A name directly under the root, made unique by the process id so that runs at the same time
    // do not share it.
    const QByteArray atRoot = "/nenrin-test-" + QByteArray::number(getpid());
    const std::nullopt_t unset = std::nullopt;
    const struct {
        const char *name;
        std::optional<QByteArray> home, configHome;
        QString problem; // empty: made
        QByteArray notMade;
    } cases[] = {
        {"a home without .config", base + "/home", unset, {}, {}},
        {"a missing home", base + "/nohome", unset,
            QStringLiteral("ホームフォルダー %1/nohome がありません").arg(dir.path()), base + "/nohome"},
        {"a missing XDG_CONFIG_HOME in a folder that is there", base + "/home", base + "/cfg", {}, {}},
        {"a missing XDG_CONFIG_HOME at the root", base + "/home", atRoot,
            QStringLiteral("フォルダー %1 がありません").arg(QString::fromUtf8(atRoot)), atRoot},
        {"a file in the way", base + "/file", unset,
            QStringLiteral("フォルダー %1/file/.config/Nenrin を調べられません: "
                           "途中のフォルダーがフォルダーではありません")
                .arg(dir.path()),
            {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Environment environment(c.home, c.configHome);
        const TUserConfigFolder folder(u"Nenrin");
        const auto problem = folder.make();
        EXPECT_EQ(QStringView(problem.value_or(u"")).toString(), c.problem);
        struct stat info;
        // stat follows links, so the folder counts as made only if the path leads to a real entry.
        const bool made = stat(pathToBytes(folder.path()).c_str(), &info) == 0;
        EXPECT_EQ(made, c.problem.isEmpty());
        if (made) {
            // Only the permission bits are compared: the folder must be open to its owner alone.
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
        // Names that must not have been made are checked to be absent and then removed anyway, so
        // that one failing run cannot leave a folder that changes the next.
        if (!c.notMade.isEmpty()) {
            EXPECT_FALSE(exists(c.notMade));
            QDir(QFile::decodeName(c.notMade)).removeRecursively();
        }
    }
}

// Every test gets a fresh temporary folder, which QTemporaryDir removes when the test ends.
class SafeWrite : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // The target as UTF-16, the form replaceFileContents takes.
    std::u16string target(const QString &name) const { return path(name).toStdU16String(); }
    QTemporaryDir dir;
};

// The temporary name is always ".nenrin-", ten digits or lower-case letters, and ".tmp", 22 bytes
// in all. It does not grow with the target, so it fits even where the target's name uses the full
// 255 bytes.
TEST_F(SafeWrite, TemporaryFileHasAShortNameOfOneLengthWhateverTheTarget)
{
    const QRegularExpression temporary(QStringLiteral("^created \\.nenrin-[0-9a-z]{10}\\.tmp$"));
    const struct {
        const char *name;
        QString fileName;
    } cases[] = {
        {"one letter", QStringLiteral("x")},
        {"255 bytes", QString(251, u'x') + QStringLiteral(".csv")},
        {"84 Japanese characters, 255 bytes", QString(84, u'暦') + QStringLiteral(".cs")},
        {"a name of the temporary files' own kind", QStringLiteral(".nenrin-0123456789.tmp.csv")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the case data itself: each name must fit in 255 bytes, and 84 × 3 bytes of 暦 plus
        // ".cs" is exactly 255.
        ASSERT_LE(c.fileName.toUtf8().size(), 255);
        FolderEvents events(dir.path());
        replaceFileContents(target(c.fileName), "bytes\r\n", u"ファイル");
        const QStringList seen = events.take();
        // Exactly two events are expected: the temporary file is created, then moved onto the
        // target's name, so the target is never written in place.
        ASSERT_EQ(seen.size(), 2) << seen.join(u'\n').toStdString();
        EXPECT_TRUE(temporary.match(seen[0]).hasMatch()) << seen[0].toStdString();
        EXPECT_EQ(seen[1], QStringLiteral("moved ") + c.fileName);
        EXPECT_EQ(readFileBytes(path(c.fileName)), QByteArray("bytes\r\n"));
    }
    // A name of 256 bytes is one past the limit, and the write must fail with the "name too long"
    // reason at the end of its message.
    try {
        replaceFileContents(target(QString(256, u'x')), "bytes\r\n", u"ファイル");
        ADD_FAILURE() << "a name of 256 bytes was written";
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message().ends_with(u"に書き込めません: 名前が長すぎます")) << e.what();
    }
}

// Only regular files of the user's own in the target's own folder, named exactly by the temporary
// pattern and not locked, are removed. Anything that differs in one of these respects stays.
TEST_F(SafeWrite, LeftoversOfKilledRunsGoAndOnlyThey)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // A copy that is still writing holds the lock on its file, as another process would.
    const QString held = path(QStringLiteral(".nenrin-abcdefghij.tmp"));
    const auto make = [&](const char *name) { writeFileBytes(path(QString::fromUtf8(name)), "left\r\n"); };
    make(".nenrin-abcdefghij.tmp");
    // flock locks belong to the open file description, so this lock is seen by any other open of
    // the file, in this process as in another.
    const int lock = open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const struct {
        const char *name;
        std::function<void(const char *)> make;
        bool stays;
    } cases[] = {
        {".nenrin-0123456789.tmp", make, false},
        {".nenrin-zyxwvutsrq.tmp", make, false},
        {".nenrin-abcdefghij.tmp", [](const char *) {}, true},
        {"sub/.nenrin-0123456789.tmp", make, true},
        {".nenrin-ABCDEFGHIJ.tmp", make, true},
        {".nenrin-012345678.tmp", make, true},
        {".nenrin-01234567890.tmp", make, true},
        {"nenrin-0123456789.tmp", make, true},
        {".nenrin-0123456789.tmp~", make, true},
        {".out.csv.18fqa6i.tmp", make, true},
        {".nenrin-link000000.tmp",
            [&](const char *name) {
                ASSERT_TRUE(QFile::link(QStringLiteral("sub"), path(QString::fromUtf8(name))));
            },
            true},
        {".nenrin-fifo000000.tmp",
            [&](const char *name) {
                ASSERT_EQ(mkfifo(QFile::encodeName(path(QString::fromUtf8(name))).constData(), 0600), 0);
            },
            true},
        {".nenrin-folder0000.tmp",
            [&](const char *name) { ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(name))); }, true},
        {".nenrin-others0000.tmp",
            [&](const char *name) {
                make(name);
                // Another user's file, which stays; without root, the user's own, which goes.
                if (geteuid() == 0) {
                    ASSERT_EQ(
                        chown(QFile::encodeName(path(QString::fromUtf8(name))).constData(), 65534, 65534), 0);
                }
            },
            geteuid() == 0},
    };
    // Every leftover is made before the one write below, so a single cleanup sees them all.
    for (const auto &c : cases)
        c.make(c.name);
    replaceFileContents(target(QStringLiteral("out.csv")), "new\r\n", u"ファイル");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        struct stat info;
        // lstat, so that the link case checks the link and not the folder it points to.
        EXPECT_EQ(lstat(QFile::encodeName(path(QString::fromUtf8(c.name))).constData(), &info) == 0, c.stays);
    }
    EXPECT_EQ(readFileBytes(path(QStringLiteral("out.csv"))), QByteArray("new\r\n"));
    // The locked file keeps its content as well as its name.
    EXPECT_EQ(readFileBytes(held), QByteArray("left\r\n"));
    close(lock);
}

// Two copies of the program writing in one folder at once: neither takes the other's temporary
// file for a leftover.
TEST_F(SafeWrite, CopiesWritingInOneFolderAtOnceAllSucceed)
{
    // Atomic because four threads count into it.
    std::atomic<int> failures = 0;
    // Each thread writes its own target 150 times with 8192 bytes of its own letter, so writes of
    // all four overlap in one folder many times.
    const auto copy = [&](int number) {
        const std::u16string target = path(QStringLiteral("out%1.csv").arg(number)).toStdU16String();
        for (int i = 0; i < 150; ++i) {
            try {
                replaceFileContents(target, std::string(8192, char('a' + number)), u"ファイル");
            } catch (const EFCreateError &) {
                ++failures;
            }
        }
    };
    std::vector<std::thread> copies;
    for (int number = 0; number < 4; ++number)
        copies.emplace_back(copy, number);
    for (std::thread &thread : copies)
        thread.join();
    EXPECT_EQ(failures, 0);
    // Afterwards the folder holds only the four targets: every temporary was either moved or
    // removed.
    EXPECT_EQ(namesIn(dir.path()),
        (QStringList {QStringLiteral("out0.csv"), QStringLiteral("out1.csv"), QStringLiteral("out2.csv"),
            QStringLiteral("out3.csv")}));
}

// The folder and file names hold bytes that are not UTF-8, and every check reads them by bytes, so
// a wrong conversion of the path would show as a missing or different file.
TEST_F(SafeWrite, NamesThatAreNotUtf8AreWrittenAndShownReadably)
{
    const QByteArray folder = QFile::encodeName(dir.path()) + "/bad\xff\xfename";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    replaceFileContents(pathFromBytes((folder + "/\x96\xbe.csv").toStdString()), "new\r\n", u"ファイル");
    EXPECT_EQ(readFileAt(folder + "/\x96\xbe.csv"), QByteArray("new\r\n"));
    try {
        replaceFileContents(
            pathFromBytes((folder + "/no\xff/out.csv").toStdString()), "new\r\n", u"ファイル");
        ADD_FAILURE() << "written into a missing folder";
    } catch (const EFCreateError &e) {
        // The missing folder is named by its full path with each bad byte shown as \xHH, and the
        // file in the message is shown under that same path.
        const QString shown = dir.path() + QStringLiteral("/bad\\xFF\\xFEname/no\\xFF");
        EXPECT_EQ(QStringView(e.Message()).toString(),
            QStringLiteral("ファイル %1/out.csv に書き込めません: フォルダー %1 がありません").arg(shown));
    }
    // A file that is already there is replaced as well, and the test then removes the folder by
    // its bytes.
    writeFileAt(folder + "/old.csv", "old\r\n");
    replaceFileContents(pathFromBytes((folder + "/old.csv").toStdString()), "replaced\r\n", u"ファイル");
    EXPECT_EQ(readFileAt(folder + "/old.csv"), QByteArray("replaced\r\n"));
    removeTreeAt(folder);
}
