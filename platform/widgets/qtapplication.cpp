#include "endsignals.h"
#include "qtfrontend.h"
#include "qtpeers.h"
#include "qttexts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// The window last active, for the owner of message boxes and dialogs.
QPointer<QWidget> s_lastActive;

// The program speaks Japanese whatever the user's locale, and so do Qt's own texts in it: the
// save dialog and its questions, the buttons of message boxes, the edit menus, dates and sizes.
// Loaded once for the process; where the translation is missing Qt's texts stay in English.
void speakJapanese()
{
    static QTranslator qtTexts;
    if (!qtTexts.isEmpty())
        return;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    if (qtTexts.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    installMissingQtTexts();
}

} // namespace

QFont japaneseFont()
{
    // Only an installed family is named: asking for a missing one makes Qt search for its
    // fallbacks, which costs more than the rest of start-up.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char16_t *candidate : {u"ＭＳ Ｐゴシック", u"MS PGothic", u"IPAPGothic"})
            if (installed.contains(QString::fromUtf16(candidate)))
                return QString::fromUtf16(candidate);
        return QString();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(12);
    // Japanese needs no glyph shaping; laying text out by the glyphs' own widths is what the
    // Windows font expects, and it keeps relayout on every keystroke cheap.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    return font;
}

namespace {

class ApplicationPeer : public TApplicationPeer {
public:
    ApplicationPeer()
    {
        if (!qApp)
            throw std::logic_error("the Qt front end needs a QApplication");
    }

    void initialize() override
    {
        ignoreFileSizeSignal();
        speakJapanese();
        QApplication::setFont(japaneseFont());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void setTitle(std::u16string_view title) override { QCoreApplication::setApplicationName(qtText(title)); }

    void setDesktopFileName(std::u16string_view id) override
    {
        QGuiApplication::setDesktopFileName(qtText(id));
    }

    void run(std::function<void()> endRequested) override
    {
        m_endSignals = std::make_unique<TEndSignals>(
            [endRequested = std::move(endRequested)] { fromToolkit([&] { endRequested(); }); });
        QApplication::exec();
    }

    void quit() override { QCoreApplication::quit(); }

    void showError(std::u16string_view title, std::u16string_view message, TFormPeer *form) override
    {
        // The window of the failed action, not whichever is active: while one window closes
        // (the save dialog) the window system may make any other active.
        QWidget *own = form ? dynamic_cast<const QtPeer &>(*form).widget() : nullptr;
        const QPointer<QWidget> owner = own && own->isVisible() ? own : qtActiveWindow();
        QMessageBox box(QMessageBox::Critical, qtText(title), qtText(message), QMessageBox::Ok, owner);
        box.exec();
        // Window systems differ in where the focus goes when a dialog closes: it goes back to the
        // window that the message was about.
        if (owner && owner->isVisible()) {
            owner->raise();
            owner->activateWindow();
        }
    }

    std::optional<std::u16string> askSaveFileName(
        std::u16string_view fileName, const std::vector<std::u16string> &filters, int index) override
    {
        return runSaveDialog(fileName, filters, index);
    }

private:
    // From the start of the message loop until the forms are destroyed (and the settings saved).
    std::unique_ptr<TEndSignals> m_endSignals;
};

} // namespace

std::unique_ptr<TApplicationPeer> makeApplicationPeer()
{
    return std::make_unique<ApplicationPeer>();
}

void formActivated(QWidget *window)
{
    s_lastActive = window;
}

QWidget *qtActiveWindow()
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (s_lastActive && s_lastActive->isVisible())
        return s_lastActive;
    TForm *main = Application ? Application->MainForm() : nullptr;
    return main ? qtWidget(*main) : nullptr;
}
