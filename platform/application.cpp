/*
 * Runs the program's forms on top of QApplication. It owns each added form, gives it the window
 * font, and deletes the forms in reverse order after their OnDestroy. Event handlers go through
 * dispatch, which at the outermost level catches any exception and shows its message in a box, or
 * hands it to an overriding error report. Nested calls let exceptions rise to that outer level,
 * and ModalScope clears the nesting depth while a box is open.
 */
#include "application.h"

#include "exceptions.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <optional>
#include <stdexcept>
#include <utility>

TApplication *Application = nullptr;

namespace {

QString exeNameOverride;
TApplication::ErrorReport errorReportOverride;

// The window font: the Windows font first, then its metric-compatible free counterpart; Qt's
// font fallback finds any other Japanese font where neither is installed.
QFont japaneseFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    return font;
}

} // namespace

TApplication::TApplication()
{
    if (!qApp)
        throw std::logic_error("TApplication needs a QApplication");
}

TApplication::~TApplication()
{
    // Forms go in reverse order of addition. OnDestroy goes through dispatch, so one that throws
    // is reported and the other forms are still destroyed.
    while (!m_forms.empty()) {
        TForm *form = m_forms.back();
        if (form->OnDestroy)
            dispatch(form->OnDestroy);
        m_forms.pop_back();
        delete form;
    }
}

void TApplication::Initialize()
{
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
    form->widget()->setFont(japaneseFont());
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
    // Throws instead of returning null, so callers such as BtnShowCalDataClick call Show on the
    // result directly.
    throw EListError(QStringLiteral("ウィンドウ %1 がありません。").arg(name));
}

void TApplication::Run()
{
    QApplication::exec();
}

QString TApplication::ExeName() const
{
    return exeNameOverride.isEmpty() ? QCoreApplication::applicationFilePath() : exeNameOverride;
}

void TApplication::ShowException(const QString &message)
{
    if (errorReportOverride) {
        errorReportOverride(message);
        return;
    }
    const ModalScope modal;
    QWidget *parent = QApplication::activeWindow();
    if (!parent && MainForm())
        parent = MainForm()->widget();
    QMessageBox box(QMessageBox::Critical, m_title, message, QMessageBox::Ok, parent);
    box.exec();
}

bool TApplication::dispatch(const std::function<void()> &handler)
{
    // A handler called from inside another runs unguarded: its exception reaches the outer
    // dispatch, which reports it once.
    if (m_handlerDepth > 0) {
        handler();
        return true;
    }
    std::optional<QString> error;
    ++m_handlerDepth;
    try {
        handler();
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("不明なエラーが発生しました。");
    }
    --m_handlerDepth;
    if (!error)
        return true;
    ShowException(*error);
    return false;
}

void TApplication::overrideExeName(const QString &path)
{
    exeNameOverride = path;
}

void TApplication::overrideErrorReport(ErrorReport report)
{
    errorReportOverride = std::move(report);
}

// Saves the depth and sets it to zero, so handlers run by the box's own event loop catch and
// report their own errors; the destructor puts the saved depth back.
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
    // Without an Application, the handler's exceptions reach the caller.
    handler();
    return true;
}
