#pragma once

#include "form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The application object: title, forms, message loop, executable path, error report and the
// rule by which event handlers run.
class TApplication {
public:
    using ErrorReport = std::function<void(const std::u16string &message)>;

    TApplication();
    // Destroys the forms, the last created first, each after its OnDestroy.
    ~TApplication();

    void Initialize();
    const std::u16string &Title() const { return m_title; }
    // Names the program; window titles stay exactly as the forms give them.
    void SetTitle(std::u16string_view title);

    // Creates a form; the first one becomes the main form. OnCreate runs, then a form that is
    // visible from creation is shown.
    template <class Form> void CreateForm(Form *&form)
    {
        form = new Form;
        addForm(form);
    }
    TForm *MainForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    // The form of that name; raises EListError when there is none.
    TForm *FindForm(std::u16string_view name) const;

    // Runs the message loop until the main form closes. From the loop's start until the forms
    // are destroyed, SIGTERM, SIGHUP and SIGINT close the main form instead of ending the process.
    void Run();
    // Ends the message loop.
    void Terminate();

    // The executable's full path, as the system's bytes (see syspath.h).
    std::u16string ExeName() const;
    // The desktop entry's name, by which desktops find the program's icon and name.
    void SetDesktopFileName(std::u16string_view id);

    // Shows an error: by default in a message box titled with the application title, over owner
    // (the window whose action failed) and owned by it, or without one over the window that the
    // user works in; the focus goes back there after OK.
    void ShowException(const std::u16string &message, const TForm *owner = nullptr);
    // Runs an event handler of form; see dispatchEvent. Once the forms are being destroyed, none
    // runs.
    bool dispatch(TForm &form, const std::function<void()> &handler);
    // Reports an error that a front end caught where it called into the forms, as the error of
    // an outermost handler is reported.
    void reportError(std::exception_ptr error);
    // The user's message for an error: the program's own, or a general one.
    static std::u16string messageOf(std::exception_ptr error);

    TApplicationPeer &peer() const { return *m_peer; }

    // Test seams: the path that ExeName gives, and where error reports go instead of message
    // boxes. An empty path or report restores the default.
    static void overrideExeName(std::u16string path);
    static void overrideErrorReport(ErrorReport report);

    // A modal loop (a dialog inside a handler) runs its own events as outermost handlers, so
    // that no error ever leaves through the loop.
    class ModalScope {
    public:
        ModalScope();
        ~ModalScope();
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;

    private:
        int m_savedDepth;
    };

private:
    void addForm(TForm *form);
    bool runHandler(TForm &form, const std::function<void()> &handler);

    std::unique_ptr<TApplicationPeer> m_peer;
    std::u16string m_title;
    std::vector<TForm *> m_forms;
    int m_handlerDepth = 0;
    bool m_ending = false;
};

extern TApplication *Application;
