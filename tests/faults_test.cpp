// Bad files and failing writes, through the real program. Run as an ordinary user, so that
// permissions hold.

#include "eralist.h"
#include "files.h"

#include <codepage.h>
#include <savedialog.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <optional>
#include <unistd.h>

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20261215);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

} // namespace

class Faults : public EraListTest {
protected:
    void SetUp() override { ASSERT_NE(geteuid(), 0u) << "run this test as an ordinary user"; }
    QString eraFile() const { return dataPath(QStringLiteral("JapCalData.dat")); }
    QString settingsFile() const { return dataPath(QStringLiteral("setting.ini")); }

    // The first tab still converts: the window is usable.
    void expectUsable()
    {
        typeInto(findWidget(QStringLiteral("SpinSeiYear2")), QStringLiteral("1989"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("resHeisei"))->text(), QStringLiteral("元年"));
    }
};

TEST_F(Faults, BadEraDataFilesAreReportedAndLeftAlone)
{
    const QByteArray oneMegabyteName = "1868," + QByteArray(1 << 20, 'x') + ",x\r\n";
    const QByteArray utf8 = QStringLiteral("645,大化,たいか\r\n1868,明治,めいじ\r\n").toUtf8();
    const struct {
        const char *name;
        std::function<void(const QString &path)> make;
        const char *message; // nullptr: loads without an error
    } cases[] = {
        {"missing", [](const QString &) {}, "を開けません"},
        {"unreadable",
            [](const QString &path) {
                writeFileBytes(path, "1868,明治,めいじ\r\n");
                QFile::setPermissions(path, {});
            },
            "を開けません"},
        {"a folder in its place", [](const QString &path) { QDir().mkdir(path); }, "を開けません"},
        {"empty", [](const QString &path) { writeFileBytes(path, {}); }, nullptr},
        {"50 MB of random bytes", [](const QString &path) { writeFileBytes(path, randomBytes(50 << 20)); },
            "行目"},
        {"UTF-8", [&](const QString &path) { writeFileBytes(path, utf8); }, "行目"},
        {"only commas", [](const QString &path) { writeFileBytes(path, ",,,\r\n,,\r\n"); }, "1 行目"},
        {"a line of 1 MB", [&](const QString &path) { writeFileBytes(path, oneMegabyteName); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(eraFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(eraFile());
        QDir().rmdir(eraFile());
        c.make(eraFile());
        const QByteArray before = readFileBytes(eraFile());
        start();
        if (c.message) {
            EXPECT_EQ(errors.size(), 1) << c.name;
            EXPECT_TRUE(errors.value(0).contains(QString::fromUtf8(c.message)))
                << c.name << ": " << errors.value(0).toStdString();
            EXPECT_TRUE(errors.value(0).contains(eraFile()))
                << c.name << ": " << errors.value(0).toStdString();
        } else {
            EXPECT_EQ(errors, QStringList()) << c.name;
        }
        expectUsable();
        stop();
        EXPECT_EQ(readFileBytes(eraFile()), before) << c.name;
    }
}

TEST_F(Faults, BadSettingsFilesNeitherStopTheProgramNorGetLost)
{
    useShippedEraFile();
    const QByteArray garbage = randomBytes(4096).replace('\0', 'x');
    QByteArray huge;
    for (int i = 0; i < 200000; ++i)
        huge += "key" + QByteArray::number(i) + "=value\r\n";
    for (const QByteArray &stored : {garbage, huge}) {
        writeFileBytes(settingsFile(), stored);
        start();
        EXPECT_EQ(errors, QStringList());
        expectUsable();
        stop();
        EXPECT_EQ(errors, QStringList());
        // Every line that was there is still there; the window's keys come after them.
        EXPECT_TRUE(readFileBytes(settingsFile())
                        .replace("\r\n", "\n")
                        .startsWith(QByteArray(stored).replace("\r\n", "\n").replace('\r', '\n')));
    }

    writeFileBytes(settingsFile(), "[Window]\r\nLeft=10\r\n");
    QFile::setPermissions(settingsFile(), {});
    start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(settingsFile())) << errors[0].toStdString();
    expectUsable();
    stop();
    QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFileBytes(settingsFile()), QByteArray("[Window]\r\nLeft=10\r\n"));
}

TEST_F(Faults, DataFolderMissingAtExitIsReportedOnce)
{
    useShippedEraFile();
    start();
    QFile::remove(eraFile());
    QDir(exeFolder()).rmdir(QStringLiteral("data"));
    stop();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(settingsFile())) << errors[0].toStdString();
}

TEST_F(Faults, FailingExportsAreReportedAndLeaveFilesAlone)
{
    const QString locked = exeFolder() + QStringLiteral("/locked");
    QDir().mkdir(locked);
    writeFileBytes(locked + QStringLiteral("/out.csv"), "kept\r\n");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const QString existing = exeFolder() + QStringLiteral("/existing.csv");
    writeFileBytes(existing, "an existing export that a full disk must not cut short\r\n");

    const struct {
        const char *name;
        QString path;
        bool diskFull;
    } cases[] = {
        {"folder without write access", locked + QStringLiteral("/out.csv"), false},
        {"folder that does not exist", exeFolder() + QStringLiteral("/no/such/out.csv"), false},
        {"full disk", existing, true},
    };
    startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,大正,たいしょう")});
    openList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFileBytes(c.path);
        TSaveDialog::overrideAnswer([&](const TSaveDialog &) { return std::optional<QString>(c.path); });
        errors.clear();
        {
            std::optional<FileSizeLimit> fullDisk;
            if (c.diskFull)
                fullDisk.emplace();
            click("BtnOutput");
        }
        TSaveDialog::overrideAnswer({});
        EXPECT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors.value(0).contains(c.path)) << c.name << ": " << errors.value(0).toStdString();
        EXPECT_EQ(readFileBytes(c.path), before) << c.name;
        EXPECT_EQ(column(1), (QStringList {"明治", "大正"})) << c.name;
        expectUsable();
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
