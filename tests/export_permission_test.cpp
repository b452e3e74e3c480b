// Exporting into a folder without write access. Run as an ordinary user: root may write
// anywhere.

#include "eralist.h"

#include <savedialog.h>

#include <QDir>
#include <QFile>
#include <unistd.h>

class ExportPermission : public EraListTest { };

TEST_F(ExportPermission, FolderWithoutWriteAccessIsReportedAndTheFileKept)
{
    // Root bypasses the folder's permission bits, so the write would succeed and the test would
    // prove nothing.
    ASSERT_NE(geteuid(), 0u) << "run this test as an ordinary user";
    const QString folder = exeFolder() + QStringLiteral("/locked");
    const QString path = folder + QStringLiteral("/out.csv");
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept\r\n");
    existing.close();
    // Read and search only: the existing file stays readable, but no entry in the folder can be
    // created, renamed or removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    TSaveDialog::overrideAnswer([&](const TSaveDialog &) { return std::optional<QString>(path); });

    startWith({QStringLiteral("1868,明治,めいじ")});
    openList();
    click("BtnOutput");
    // Write access returns and the override is cleared before any assertion can end the test, so
    // the folder can be deleted afterwards and later tests get no fixed answer.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TSaveDialog::overrideAnswer({});

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\r\n"));
}
