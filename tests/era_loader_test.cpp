// Reading the era data file when the main window is first shown.

#include "program.h"

#include <eratable.h>
#include <exceptions.h>
#include <formmain.h>
#include <stringlist.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs body in a child process whose address space may grow by room bytes and no more (without
// a limit for 0), and gives what body returned, or how the child died.
std::string withMemoryRoom(qint64 room, const std::function<std::string()> &body)
{
    int out[2];
    if (pipe(out) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        long pages = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlimit limit {rlim_t(pages * sysconf(_SC_PAGESIZE) + room), RLIM_INFINITY};
        std::string result
            = room == 0 || (pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0) ? "" : "no limit set";
        if (result.empty()) {
            try {
                result = body();
            } catch (const std::bad_alloc &) {
                result = "std::bad_alloc";
            }
        }
        const ssize_t written = write(out[1], result.data(), result.size());
        _exit(written == ssize_t(result.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(count));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return result;
}

QList<std::tuple<int, QString, QString>> entries(const TCalDataArray &table)
{
    QList<std::tuple<int, QString, QString>> result;
    for (const TCalData &era : table)
        result.append({era.Year, QStringView(era.Wagou).toString(), QStringView(era.WagouYomi).toString()});
    return result;
}

} // namespace

class EraLoader : public ProgramTest { };

// Every way of cutting lines is the text list's (text_test); here, that the loader reads the
// file through it.
TEST_F(EraLoader, ReadsTheFileAsTextLines)
{
    writeDataFile(QStringLiteral("JapCalData.dat"),
        QByteArray("1,a,b\r\n2,c,d\r3,e,f\n4,g,h\0"
                   "5,i,j\r\n",
            32));
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(FormMain->eraTable().size(), 4u);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), 4);
}

TEST_F(EraLoader, KeepsFieldsAndDuplicateYearsInFileOrder)
{
    writeEraFile({QStringLiteral("-660,神武天皇,じんむてんのう"),
        QStringLiteral("749,天平感宝,てんぴょうかんぽう"),
        QStringLiteral("\"749\",\"天平勝宝\",\"てんぴょうしょうほう\""), QStringLiteral("0,零,れい,余り")});
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(entries(FormMain->eraTable()),
        (QList<std::tuple<int, QString, QString>> {
            {-660, QStringLiteral("神武天皇"), QStringLiteral("じんむてんのう")},
            {749, QStringLiteral("天平感宝"), QStringLiteral("てんぴょうかんぽう")},
            {749, QStringLiteral("天平勝宝"), QStringLiteral("てんぴょうしょうほう")},
            {0, QStringLiteral("零"), QStringLiteral("れい")},
        }));
}

// No entry is made for the lines after the bad one: a file of a million blank lines must not
// cost a million entries before its first line is refused.
TEST_F(EraLoader, BadLineStopsLoadingWithTheTableEndingThere)
{
    const struct {
        const char *name;
        const char *badLine;
        std::tuple<int, QString, QString> badEntry;
        const char *message;
    } cases[] = {
        {"short line", "1868,明治", {1868, QStringLiteral("明治"), QString()},
            "2 行目「1868,明治」に読みの項目がありません"},
        {"one field", "1868", {1868, QString(), QString()}, "2 行目「1868」に年号の項目がありません"},
        {"non-integer year", "18x8,明治,めいじ", {0, QString(), QString()},
            "元年の年「18x8」は有効な整数ではありません"},
        {"year with a space", " 1868,明治,めいじ", {0, QString(), QString()}, "元年の年「 1868」"},
        {"empty line", "", {0, QString(), QString()}, "2 行目が空です"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeEraFile({QStringLiteral("645,大化,たいか"), QString::fromUtf8(c.badLine),
            QStringLiteral("650,白雉,はくち")});
        start();
        EXPECT_EQ(entries(FormMain->eraTable()),
            (QList<std::tuple<int, QString, QString>> {
                {645, QStringLiteral("大化"), QStringLiteral("たいか")}, c.badEntry}));
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).contains(dataPath(QStringLiteral("JapCalData.dat"))))
            << errors.value(0).toStdString();
        EXPECT_TRUE(errors.value(0).contains(QString::fromUtf8(c.message))) << errors.value(0).toStdString();
        // The later start-up steps did not run: the picker stays empty.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), 0) << c.name;
        stop();
    }
}

// A missing or unreadable file is in faults_test's table.
TEST_F(EraLoader, UndecodableFileLoadsNoEraAndTheWindowStaysOpen)
{
    writeDataFile(QStringLiteral("JapCalData.dat"),
        "645,\x91\xe5\x89\xbb,\x82\xbd\x82\xa2\x82\xa9\r\n650,\xff\xfe,x\r\n");
    start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(dataPath(QStringLiteral("JapCalData.dat")))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("2 行目"))) << errors[0].toStdString();
    EXPECT_TRUE(FormMain->eraTable().empty());
    EXPECT_TRUE(findWidget(QStringLiteral("FormMain"))->isVisible());
}

// A copy of the executable without the data folder beside it: the report names the folder and
// says how to start the program, which the era data file's absence would not.
TEST_F(EraLoader, AMissingDataFolderIsReportedWithWhatToDo)
{
    const QString folder = QFileInfo(dataPath(QStringLiteral("JapCalData.dat"))).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    start();
    ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_EQ(errors[0],
        QStringLiteral(
            "年号のデータ フォルダー %1 を読めません: data フォルダーがありません。インストールし"
            "たフォルダーの nenrin を起動するか、nenrin を data フォルダーと一緒にコピーしてください。")
            .arg(folder));
    EXPECT_TRUE(FormMain->eraTable().empty());
    EXPECT_TRUE(findWidget(QStringLiteral("FormMain"))->isVisible());
}

// The sanitizers keep memory of their own beyond any limit that a test can set.
#if defined(__SANITIZE_ADDRESS__)
#define NENRIN_MEMORY_LIMITS_HOLD false
#else
#define NENRIN_MEMORY_LIMITS_HOLD true
#endif

// Reading runs in a child, with a little more room than the file takes or with all there is: a
// file that cannot fit is refused, naming the file, and nothing is allocated for lines that were
// never read.
TEST_F(EraLoader, ReadsWithinMemoryBoundedByWhatItHasRead)
{
    if (!NENRIN_MEMORY_LIMITS_HOLD)
        GTEST_SKIP() << "address-space limits do not hold under the sanitizers";
    const QString path = dataPath(QStringLiteral("JapCalData.dat"));
    const qsizetype size = TStringList::MaxFileSize;
    QByteArray shortest;
    while (shortest.size() < size)
        shortest += "0,,a\n";
    shortest.truncate(size);
    const struct {
        const char *name;
        QByteArray bytes;
        qint64 room; // 0: as much as the machine has
        const char *message;
    } cases[] = {
        {"blank lines", QByteArray(size, '\n'), 0, "JapCalData.dat の 1 行目が空です。"},
        {"blank lines in little room", QByteArray(size, '\n'), 8 * qint64(size),
            "JapCalData.dat の 1 行目が空です。"},
        {"more eras than fit", shortest, 8 * qint64(size),
            "JapCalData.dat を読めません: メモリーが足りません ("},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeDataFile(QStringLiteral("JapCalData.dat"), c.bytes);
        // The entries that the table has room for, then the message.
        const std::string result = withMemoryRoom(c.room, [&] {
            TCalDataArray table;
            std::string message = "loaded";
            try {
                loadEraTable(path.toStdU16String(), table);
            } catch (const Exception &e) {
                message = e.what();
            }
            return std::to_string(table.capacity()) + ' ' + message;
        });
        EXPECT_NE(result.find(QString::fromUtf8(c.message).toStdString()), std::string::npos) << result;
        EXPECT_NE(result.find(path.toStdString()), std::string::npos) << result;
        // No room is kept for lines that were never read, nor for those read before running out.
        EXPECT_LE(std::atol(result.c_str()), 64) << result;
    }
}
