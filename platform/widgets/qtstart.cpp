#include "qtstart.h"

#include "nodisplay.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt's messages while the platform starts, held until it has started; dropped when it cannot.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> s_held;
// The platform asked for, as Qt takes it: a -platform argument, else QT_QPA_PLATFORM (a list
// separated by ";", each entry with its options after ":"), else none (the desktop's display).
QString s_platform;

bool needsDisplay(const QString &platforms)
{
    if (platforms.isEmpty())
        return true;
    for (const QString &entry : platforms.split(u';')) {
        const QString name = entry.section(u':', 0, 0);
        if (name == u"xcb" || name.startsWith(u"wayland"))
            return true;
    }
    return false;
}

QString platformAskedFor(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

void writeError(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

// Qt's one fatal message while its application object is made: no platform could start.
[[noreturn]] void platformFailed(const QMessageLogContext &context, const QString &text)
{
    if (needsDisplay(s_platform)) {
        std::fputs(noDisplayText, stderr);
    } else {
        writeError(
            QStringLiteral("年輪のウィンドウを表示できません: Qt のプラットフォーム %1 を使えません。\n"
                           "Cannot show Nenrin's window: Qt's platform %1 cannot be used.\n")
                .arg(s_platform));
        // Qt's own account of it, for the plugins that there are.
        for (const HeldMessage &held : s_held)
            writeError(qFormatLogMessage(held.type,
                           QMessageLogContext(nullptr, 0, nullptr, held.category.c_str()), held.text)
                + u'\n');
        writeError(qFormatLogMessage(QtFatalMsg, context, text) + u'\n');
    }
    std::fflush(stderr);
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        platformFailed(context, text);
    s_held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

std::unique_ptr<QApplication> startQt(int &argc, char **argv)
{
    s_platform = platformAskedFor(argc, argv);
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage &held : std::exchange(s_held, {}))
        qtHandler(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.c_str()), held.text);
    return application;
}
