#include "application.h"
#include "toolkitcall.h"

#include <exceptions.h>
#include <system.h>

#include <new>
#include <optional>
#include <ustring.h>
#include <utility>

TApplication *Application = nullptr;

namespace {

std::u16string s_exeNameOverride;
TApplication::ErrorReport s_errorReportOverride;

} // namespace

TApplication::TApplication()
    : m_peer(frontEnd().createApplication())
{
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
            runHandler(*form, form->OnDestroy);
        m_forms.pop_back();
        delete form;
    }
    // The end signals are the loop's until here.
    m_peer.reset();
}

void TApplication::Initialize()
{
    m_peer->initialize();
}

void TApplication::SetTitle(std::u16string_view title)
{
    m_title = title;
    m_peer->setTitle(title);
}

void TApplication::addForm(TForm *form)
{
    m_forms.push_back(form);
    if (form->OnCreate)
        dispatch(*form, form->OnCreate);
    if (form->VisibleAtStart())
        form->Show();
}

TForm *TApplication::FindForm(std::u16string_view name) const
{
    for (TForm *form : m_forms)
        if (form->Name() == name)
            return form;
    throw EListError(formatText(u"ウィンドウ %1 がありません。", {name}));
}

void TApplication::Run()
{
    // The end of a session and kill close the main form, as its close box does.
    m_peer->run([this] {
        if (TForm *main = MainForm())
            main->Close();
    });
}

void TApplication::Terminate()
{
    m_peer->quit();
}

std::u16string TApplication::ExeName() const
{
    return s_exeNameOverride.empty() ? executablePath() : s_exeNameOverride;
}

void TApplication::SetDesktopFileName(std::u16string_view id)
{
    m_peer->setDesktopFileName(id);
}

void TApplication::ShowException(const std::u16string &message, const TForm *owner)
{
    if (s_errorReportOverride) {
        s_errorReportOverride(message);
        return;
    }
    const ModalScope modal;
    m_peer->showError(m_title, message, owner ? &owner->peer() : nullptr);
}

bool TApplication::dispatch(TForm &form, const std::function<void()> &handler)
{
    return !m_ending && runHandler(form, handler);
}

std::u16string TApplication::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::bad_alloc &) {
        return u"メモリーが足りないため、処理を続けられませんでした。";
    } catch (const Exception &e) {
        return e.Message();
    } catch (...) {
    }
    // Other errors carry English texts meant for developers, not for the user.
    return u"予期しないエラーが発生しました。";
}

bool TApplication::runHandler(TForm &form, const std::function<void()> &handler)
{
    if (m_handlerDepth > 0) {
        handler();
        return true;
    }
    std::optional<std::u16string> error;
    ++m_handlerDepth;
    try {
        handler();
    } catch (...) {
        error = messageOf(std::current_exception());
    }
    --m_handlerDepth;
    if (!error)
        return true;
    ShowException(*error, &form);
    return false;
}

void TApplication::reportError(std::exception_ptr error)
{
    ShowException(messageOf(std::move(error)));
}

void TApplication::overrideExeName(std::u16string path)
{
    s_exeNameOverride = std::move(path);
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

bool dispatchEvent(TForm &form, const std::function<void()> &handler)
{
    if (Application)
        return Application->dispatch(form, handler);
    handler();
    return true;
}

void reportEscapedError(std::exception_ptr error) noexcept
{
    try {
        if (Application)
            Application->reportError(std::move(error));
    } catch (...) {
        // The report itself failed (no memory for a message box): nothing more can be told.
    }
}
