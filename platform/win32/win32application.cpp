#include "win32peers.h"

#include <commctrl.h>
#include <ole2.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

// The window last active, for the owner of message boxes.
HWND s_lastActive = nullptr;

// From the start of the message loop until the application peer is destroyed: what the end of
// the session runs, and the window that a console's events are handed to (from a thread of
// their own).
std::function<void()> s_endRequested;
std::atomic<HWND> s_sessionWindow = nullptr;
const wchar_t SessionClass[] = L"NenrinSession";
constexpr UINT consoleEndMessage = WM_APP;

LRESULT CALLBACK sessionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == consoleEndMessage && s_endRequested) {
        fromToolkit([] { s_endRequested(); });
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window, so that a console's event reaches the forms' thread in a modal loop too.
HWND makeSessionWindow()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = sessionProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = SessionClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    HWND window = registered ? CreateWindowExW(0, SessionClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                      GetModuleHandleW(nullptr), nullptr)
                             : nullptr;
    if (!window)
        throw std::runtime_error("Windows could not make the window that hears of the session's end");
    return window;
}

class ApplicationPeer : public TApplicationPeer {
public:
    ApplicationPeer() = default;
    ~ApplicationPeer() override
    {
        if (!s_sessionWindow)
            return;
        SetConsoleCtrlHandler(consoleEventReceived, FALSE);
        DestroyWindow(s_sessionWindow.exchange(nullptr));
        s_endRequested = {};
    }
    ApplicationPeer(const ApplicationPeer &) = delete;
    ApplicationPeer &operator=(const ApplicationPeer &) = delete;

    void initialize() override
    {
        // The common controls of version 6 (the manifest asks for them): the up-down control, the
        // tab control, and the system's visual style on every control.
        INITCOMMONCONTROLSEX controls {};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES;
        if (!InitCommonControlsEx(&controls))
            throw std::runtime_error("Windows could not load its common controls");
        // COM in this thread's apartment: the save dialog's folder views and the names given to
        // controls for assistive technology use it. Without it both still work, plainer.
        OleInitialize(nullptr);
    }

    // Windows knows a program by its windows' titles alone.
    void setTitle(std::u16string_view) override { }
    // Only a Linux desktop finds the program by a desktop entry.
    void setDesktopFileName(std::u16string_view) override { }

    void run(std::function<void()> endRequested) override
    {
        s_endRequested = std::move(endRequested);
        if (!s_sessionWindow) {
            s_sessionWindow = makeSessionWindow();
            SetConsoleCtrlHandler(consoleEventReceived, TRUE);
        }
        MSG message {};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (switchPageByKey(message))
                continue;
            // Tab, the arrow keys and the access keys move through the controls of the form.
            HWND form = GetAncestor(message.hwnd, GA_ROOT);
            if (form && IsDialogMessageW(form, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void quit() override { PostQuitMessage(0); }

    void showError(std::u16string_view title, std::u16string_view message, TFormPeer *form) override
    {
        // The window of the failed action, not whichever is active.
        HWND own = form ? dynamic_cast<const Win32Peer &>(*form).window() : nullptr;
        HWND owner = own && IsWindowVisible(own) ? own : activeFormWindow();
        MessageBoxW(owner, wideText(message).c_str(), wideText(title).c_str(), MB_OK | MB_ICONERROR);
        // The focus goes back to the window that the message was about.
        if (owner && IsWindowVisible(owner))
            SetForegroundWindow(owner);
    }

    std::optional<std::u16string> askSaveFileName(
        std::u16string_view fileName, const std::vector<std::u16string> &filters, int index) override
    {
        return runSaveDialog(fileName, filters, index);
    }
};

} // namespace

std::unique_ptr<TApplicationPeer> makeApplicationPeer()
{
    return std::make_unique<ApplicationPeer>();
}

// Runs on a thread of the system's own: the forms' thread runs endRequested, which ends the
// program as closing its window does. For a closed console, a log-off or a shut-down Windows
// ends the process once this returns: it waits for the forms' thread to end it, the settings
// written.
BOOL WINAPI consoleEventReceived(DWORD event)
{
    if (!PostMessageW(s_sessionWindow, consoleEndMessage, 0, 0))
        return FALSE;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    Sleep(INFINITE);
    return TRUE;
}

void sessionEnds()
{
    if (!s_endRequested)
        return;
    fromToolkit([] { s_endRequested(); });
    // Windows may end the process as soon as the message returns: the rest of the run (the forms
    // destroyed, each after its OnDestroy, which writes the settings) happens here, and the
    // process ends as it would at the end of the run.
    delete Application;
    Application = nullptr;
    std::exit(0);
}

void formActivated(HWND window)
{
    s_lastActive = window;
}

HWND activeFormWindow()
{
    if (HWND active = GetActiveWindow(); active && IsWindowVisible(active))
        return active;
    if (s_lastActive && IsWindow(s_lastActive) && IsWindowVisible(s_lastActive))
        return s_lastActive;
    TForm *main = Application ? Application->MainForm() : nullptr;
    return main ? dynamic_cast<const Win32Peer &>(main->peer()).window() : nullptr;
}
