#include "win32peers.h"

#include <commctrl.h>
#include <ole2.h>

#include <stdexcept>
#include <utility>

namespace {

// The window last active, for the owner of message boxes.
HWND s_lastActive = nullptr;

class ApplicationPeer : public TApplicationPeer {
public:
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

    void run(std::function<void()>) override
    {
        MSG message {};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab, the arrow keys and the access keys move through the controls of the form.
            HWND form = GetAncestor(message.hwnd, GA_ROOT);
            if (form && IsDialogMessageW(form, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void quit() override { PostQuitMessage(0); }

    void showError(std::u16string_view title, std::u16string_view message) override
    {
        HWND owner = activeFormWindow();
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
