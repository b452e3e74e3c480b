#include "application.h"

#include "endsignals.h"
#include "exceptions.h"
#include "qttexts.h"
#include "system.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

TApplication *Application = nullptr;

namespace {

QString s_exeNameOverride;
TApplication::ErrorReport s_errorReportOverride;
// From the start of the message loop until the forms are destroyed (and the settings saved).
std::unique_ptr<TEndSignals> s_endSignals;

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

TApplication::TApplication()
{
    if (!qApp)
        throw std::logic_error("TApplication needs a QApplication");
}

TApplication::~TApplication()
{
    // A form being destroyed still fires events (the focus leaves its controls as they go), and
    // a handler would meet members already freed: from here on only OnDestroy runs, each before
    // its form's destruction begins.
    m_ending = true;
    while (!m_forms.empty()) {
        TForm *form = m_forms.back();
        if (form->OnDestroy)
            runHandler(form->OnDestroy);
        m_forms.pop_back();
        delete form;
    }
    s_endSignals.reset();
}

void TApplication::Initialize()
{
    ignoreFileSizeSignal();
    speakJapanese();
    QApplication::setFont(japaneseFont());
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const QString &title)
{
    m_title = title;
    QCoreApplication::setApplicationName(title);
}

void TApplication::addForm(TForm *form)
{
    m_forms.push_back(form);
    if (form->OnCreate)
        dispatch(form->OnCreate);
    if (form->VisibleAtStart())
        form->Show();
}

TForm *TApplication::FindForm(const QString &name) const
{
    for (TForm *form : m_forms)
        if (form->Name() == name)
            return form;
    throw EListError(QStringLiteral("ウィンドウ %1 がありません。").arg(name).toStdU16String());
}

void TApplication::Run()
{
    // The end of a session and kill close the main form, as its close box does.
    s_endSignals = std::make_unique<TEndSignals>([this] {
        if (TForm *main = MainForm())
            main->Close();
    });
    QApplication::exec();
}

QString TApplication::ExeName() const
{
    return s_exeNameOverride.isEmpty() ? QStringView(executablePath()).toString() : s_exeNameOverride;
}

void TApplication::SetDesktopFileName(const QString &id)
{
    QGuiApplication::setDesktopFileName(id);
}

void TApplication::ShowException(const QString &message)
{
    if (s_errorReportOverride) {
        s_errorReportOverride(message);
        return;
    }
    const ModalScope modal;
    const QPointer<QWidget> owner = ActiveWindow();
    QMessageBox box(QMessageBox::Critical, m_title, message, QMessageBox::Ok, owner);
    box.exec();
    // Window systems differ in where the focus goes when a dialog closes: it goes back to the
    // window that the message was about.
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
}

void TApplication::formActivated(QWidget *window)
{
    m_lastActive = window;
}

QWidget *TApplication::ActiveWindow() const
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (m_lastActive && m_lastActive->isVisible())
        return m_lastActive;
    return MainForm() ? MainForm()->widget() : nullptr;
}

bool TApplication::dispatch(const std::function<void()> &handler)
{
    return !m_ending && runHandler(handler);
}

bool TApplication::runHandler(const std::function<void()> &handler)
{
    if (m_handlerDepth > 0) {
        handler();
        return true;
    }
    std::optional<QString> error;
    ++m_handlerDepth;
    try {
        handler();
    } catch (const Exception &e) {
        error = QStringView(e.Message()).toString();
    } catch (const std::bad_alloc &) {
        error = QStringLiteral("メモリーが足りないため、処理を続けられませんでした。");
    } catch (...) {
        // Other errors carry English texts meant for developers, not for the user.
        error = QStringLiteral("予期しないエラーが発生しました。");
    }
    --m_handlerDepth;
    if (!error)
        return true;
    ShowException(*error);
    return false;
}

void TApplication::overrideExeName(const QString &path)
{
    s_exeNameOverride = path;
}

void TApplication::overrideErrorReport(ErrorReport report)
{
    s_errorReportOverride = std::move(report);
}

TApplication::ModalScope::ModalScope()
    : m_savedDepth(Application ? std::exchange(Application->m_handlerDepth, 0) : 0)
{
}

TApplication::ModalScope::~ModalScope()
{
    if (Application)
        Application->m_handlerDepth = m_savedDepth;
}

bool dispatchEvent(const std::function<void()> &handler)
{
    if (Application)
        return Application->dispatch(handler);
    handler();
    return true;
}
