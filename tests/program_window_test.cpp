// The built program in a real window under a private X server.

#include "support/xsession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(ProgramWindow, OpensUnderItsTitleAndEndsWhenTheWindowIsClosed)
{
    XSession x;
    ASSERT_TRUE(x.isRunning()) << "Xvfb did not start";
    InstalledCopy copy;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.displayName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(copy.exe(), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    const auto window = x.waitForWindow(title, 15000);
    ASSERT_TRUE(window) << "no window titled " << title.toStdString();
    EXPECT_EQ(x.titleOf(*window), title);
    const XSession::Geometry geometry = x.geometryOf(*window);
    EXPECT_EQ(geometry.width, 465);
    EXPECT_EQ(geometry.height, 543);

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
