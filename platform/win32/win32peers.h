#pragma once

// The Win32 peers of the forms' controls, and what they share: the text conversions, the one
// catch that every call from Windows into the forms passes, and the routing of a parent's
// WM_COMMAND and WM_NOTIFY to the peer of the child that sent it.

#include <application.h>
#include <peers.h>
#include <toolkitcall.h>

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// UTF-16 both ways: wchar_t is 16 bits on Windows.
inline std::wstring wideText(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}
inline std::u16string stdText(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}
// The window's text (a control's caption or contents).
std::u16string windowText(HWND window);
void setWindowText(HWND window, std::u16string_view text);

// A peer's Win32 side: the window that it shows, that its children are placed in, and its
// answers to the notifications that its windows send their parent.
class Win32Peer {
public:
    virtual ~Win32Peer() = default;
    virtual HWND window() const = 0;
    // The windows that stand for the control in its form's Tab chain, in order.
    virtual std::vector<HWND> tabWindows() const { return {window()}; }
    // WM_COMMAND from one of the peer's windows, with its notification code.
    virtual void command(WORD /*code*/) { }
    // WM_NOTIFY from one of the peer's windows; the result goes back to the sender.
    virtual LRESULT notify(const NMHDR & /*header*/) { return 0; }
    // The text colour for WM_CTLCOLORSTATIC and WM_CTLCOLOREDIT; CLR_INVALID keeps the system's.
    virtual COLORREF textColor() const { return CLR_INVALID; }
    // A label's control, which its access key moves the focus to; null for none.
    virtual HWND focusControl() const { return nullptr; }
};

// Ties a window to its peer (GWLP_USERDATA), and finds the peer of a window; null for a window
// of none.
void attachPeer(HWND window, Win32Peer *peer);
Win32Peer *peerOf(HWND window);

// The colour of a label's or a text's TTextColor; CLR_INVALID for Default, the system's.
COLORREF colorRef(TTextColor color);

// The parent's side of WM_COMMAND, WM_NOTIFY, WM_CTLCOLORSTATIC (labels, read-only texts) and
// WM_CTLCOLOREDIT: handled when a child of a peer sent it, the result set then.
bool routeToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
// Makes a control that holds others (a group box, a page) route its children's notifications.
// A group box draws only its frame and caption: it fills its background too when told, so that
// a child that shrinks or goes leaves nothing of itself behind.
void routeChildrenOf(HWND container, bool fillBackground = false);

// The window that children of that parent peer go in.
HWND containerWindow(TPeer &parent);

// The font of every window: "ＭＳ Ｐゴシック" 9 pt where installed, else the same proportional
// gothic as on Linux (IPAPGothic), else the system's message font.
HFONT japaneseFont();

// A child control's window in parent, in the font, tied to peer.
HWND createChild(HWND parent, const wchar_t *windowClass, DWORD style, DWORD exStyle = 0);

// Gives the window a name for assistive technology (none: the one Windows finds itself).
void annotateAccessibleName(HWND window, std::u16string_view name);

// A control's peer over one window, which belongs to its parent: the peer never destroys it.
template <class Interface> class Win32ControlPeer : public Interface, public Win32Peer {
public:
    explicit Win32ControlPeer(HWND window)
        : m_window(window)
    {
        attachPeer(window, this);
    }
    ~Win32ControlPeer() override
    {
        if (IsWindow(m_window) && peerOf(m_window) == this)
            attachPeer(m_window, nullptr);
    }
    Win32ControlPeer(const Win32ControlPeer &) = delete;
    Win32ControlPeer &operator=(const Win32ControlPeer &) = delete;

    HWND window() const override { return m_window; }

    TRect bounds() const override
    {
        RECT r {};
        GetWindowRect(m_window, &r);
        MapWindowPoints(HWND_DESKTOP, GetParent(m_window), reinterpret_cast<POINT *>(&r), 2);
        return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
    }
    void setBounds(const TRect &bounds) override
    {
        const bool keepSize = bounds.width <= 0 || bounds.height <= 0;
        SetWindowPos(m_window, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
            SWP_NOZORDER | SWP_NOACTIVATE | (keepSize ? SWP_NOSIZE : 0));
    }
    void setVisible(bool visible) override { ShowWindow(m_window, visible ? SW_SHOWNA : SW_HIDE); }
    void setEnabled(bool enabled) override { EnableWindow(m_window, enabled); }
    // Windows takes an accessible name from the label before a control; a name given overrides
    // it, and is kept for the program to read back.
    std::u16string accessibleName() const override { return m_accessibleName; }
    void setAccessibleName(std::u16string_view name) override
    {
        m_accessibleName = name;
        annotateAccessibleName(m_window, name);
    }

private:
    HWND m_window;
    std::u16string m_accessibleName;
};

// The peers' makers, one per kind (each in the file of its kind).
std::unique_ptr<TLabelPeer> makeLabelPeer(HWND parent);
std::unique_ptr<TGroupBoxPeer> makeGroupBoxPeer(HWND parent);
std::unique_ptr<TButtonPeer> makeButtonPeer(HWND parent, TClickSink &sink);
std::unique_ptr<TCheckBoxPeer> makeCheckBoxPeer(HWND parent, TClickSink &sink);
std::unique_ptr<TRadioGroupPeer> makeRadioGroupPeer(HWND parent, TClickSink &sink);
std::unique_ptr<TEditPeer> makeEditPeer(HWND parent, TEditSink &sink);
std::unique_ptr<TSpinEditPeer> makeSpinEditPeer(HWND parent, TEditSink &edits, TSpinSink &spin);
std::unique_ptr<TComboBoxPeer> makeComboBoxPeer(HWND parent, TComboSink &sink);
std::unique_ptr<TMemoPeer> makeMemoPeer(HWND parent);
std::unique_ptr<TPageControlPeer> makePageControlPeer(HWND parent, TPageSink &sink);
std::unique_ptr<TTabSheetPeer> makeTabSheetPeer(TPeer &pages);
std::unique_ptr<TStringGridPeer> makeStringGridPeer(HWND parent);
std::unique_ptr<TFormPeer> makeFormPeer(TFormSink &sink);
std::unique_ptr<TApplicationPeer> makeApplicationPeer();

// Whether the edit's text differs from seen, which then takes it: the edit peers'
// textChangedSinceSeen.
bool textChangedSince(HWND edit, std::u16string &seen);

// The program's key code (keys.h) of a virtual key; 0 for one it has none for.
int programKey(WPARAM virtualKey);

// Ctrl+Tab and Ctrl+PageDown go to the next page of the page control that holds the window
// that the key went to, Ctrl+Shift+Tab and Ctrl+PageUp to the one before; whether it did.
bool switchPageByKey(const MSG &message);

// The save dialog (TApplicationPeer::askSaveFileName), and its filters as the dialog takes them:
// each a description and its patterns, each ended by a null character.
std::optional<std::u16string> runSaveDialog(
    std::u16string_view fileName, const std::vector<std::u16string> &filters, int index);
std::wstring saveDialogFilter(const std::vector<std::u16string> &filters);

// Told by a form's window that the session ends (WM_ENDSESSION): from the start of the message
// loop on, runs the session's end (TApplicationPeer::run) and ends the run and the process then,
// since Windows may end the process as soon as the message returns.
void sessionEnds();

// The handler of a console's events (SetConsoleCtrlHandler) from the start of the message loop:
// Ctrl+C, Ctrl+Break and the console's closing, a log-off or a shut-down end the session.
BOOL WINAPI consoleEventReceived(DWORD event);

// Told by a form's window when it becomes active; the window that the user works in.
void formActivated(HWND window);
HWND activeFormWindow();
