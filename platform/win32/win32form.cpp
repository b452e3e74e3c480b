/*
 * Each form is backed by a top-level window of a registered class. FormPeer makes the window and
 * attaches itself as the window's peer; from then on the class procedure passes every message to
 * handle. handle routes child notifications first, then reports closing, resizing, showing by the
 * program and activation. setProperties applies the style, caption and client size, and keeps a
 * minimum frame size that WM_GETMINMAXINFO enforces. setTabChain stacks the tab stops so the
 * dialog keys follow the chain, then moves labels in front of their controls. Monitors are
 * enumerated afresh on each call.
 */
#include "win32peers.h"
#include "windowname.h"

#include <algorithm>
#include <stdexcept>

namespace {

const wchar_t FormClass[] = L"NenrinForm";

TRect rectOf(const RECT &r)
{
    // RECT holds edges, while TRect holds an origin and a size: {10, 20, 110, 70} becomes {10, 20,
    // 100, 50}.
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

DWORD styleFor(TBorderStyle border)
{
    // The single border has a caption, a system menu and a minimize box, but no sizing frame and
    // no maximize box. Every other border style gets the sizable overlapped window.
    const DWORD single = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return border == TBorderStyle::Single ? single : WS_OVERLAPPEDWINDOW;
}

// The frame's size around a client area of that size.
TSize frameSizeFor(TSize client, DWORD style)
{
    RECT r {0, 0, client.width, client.height};
    // The rect grows outward from 0,0, so its width and height after the call are the frame's.
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_CONTROLPARENT);
    return {int(r.right - r.left), int(r.bottom - r.top)};
}

// A label's access key moves the focus to the next tab stop after it: each label goes right
// before its control.
BOOL CALLBACK placeLabel(HWND window, LPARAM)
{
    // Called for every descendant window, nested ones included. Only a window whose peer names a
    // focus control, such as a label, is moved.
    const Win32Peer *peer = peerOf(window);
    HWND control = peer ? peer->focusControl() : nullptr;
    // Z-order exists only among siblings, so the label moves only when it shares its control's
    // parent. If the control is the first sibling, the label goes to the top.
    if (control && GetParent(control) == GetParent(window)) {
        HWND before = GetWindow(control, GW_HWNDPREV);
        if (before != window)
            SetWindowPos(
                window, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // TRUE keeps the enumeration going over all the children.
    return TRUE;
}

class FormPeer : public TFormPeer, public Win32Peer {
public:
    explicit FormPeer(TFormSink &sink);
    // destroyWindow detaches the peer before destroying the window, so the dying window's messages
    // never reach a peer that is being torn down.
    ~FormPeer() override { destroyWindow(); }
    FormPeer(const FormPeer &) = delete;
    FormPeer &operator=(const FormPeer &) = delete;

    HWND window() const override { return m_window; }

    void setProperties(const TFormProperties &properties) override
    {
        nameWindow(m_window, properties.name);
        setWindowText(m_window, properties.caption);
        const DWORD style = styleFor(properties.border);
        // The style is replaced whole, and Windows applies it only with the SWP_FRAMECHANGED in
        // the SetWindowPos below.
        SetWindowLongPtrW(m_window, GWL_STYLE, LONG_PTR(style));
        // Both frame sizes come from the new style, so the minimum size and the set size include
        // the borders that are actually shown.
        m_minFrame = frameSizeFor(properties.minClientSize, style);
        const TSize frame = frameSizeFor(properties.clientSize, style);
        SetWindowPos(m_window, nullptr, 0, 0, frame.width, frame.height,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    TRect frame() const override
    {
        RECT r {};
        GetWindowRect(m_window, &r);
        return rectOf(r);
    }
    TRect geometry() const override
    {
        RECT r {};
        GetClientRect(m_window, &r);
        // Treated as two POINTs, the RECT's top-left and bottom-right corners are mapped into
        // screen coordinates.
        MapWindowPoints(m_window, HWND_DESKTOP, reinterpret_cast<POINT *>(&r), 2);
        return rectOf(r);
    }
    TSize clientSize() const override
    {
        RECT r {};
        GetClientRect(m_window, &r);
        // The client rect always starts at 0,0, so its right and bottom are its width and height.
        return {int(r.right), int(r.bottom)};
    }

    // Windows places windows by their frames, before the first showing as after it.
    void moveFrame(TPoint place) override { move(place); }
    void move(TPoint place) override
    {
        SetWindowPos(m_window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::vector<TScreen> screens() const override;
    std::size_t screen() const override;
    TWorkArea workArea() const override
    {
        RECT area {};
        // This is the primary monitor's work area, whichever monitor the form is on.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return {int(area.left), int(area.top), int(area.right), int(area.bottom)};
    }

    bool isVisible() const override { return IsWindowVisible(m_window); }
    void show() override
    {
        // Showing only when hidden means a window already on screen keeps its minimized or
        // maximized state.
        if (!IsWindowVisible(m_window))
            ShowWindow(m_window, SW_SHOWNORMAL);
    }
    void bringToFront() override
    {
        if (IsIconic(m_window))
            ShowWindow(m_window, SW_RESTORE);
        SetForegroundWindow(m_window);
    }
    // Goes the same way as the user's close, through handle's WM_CLOSE.
    void close() override { SendMessageW(m_window, WM_CLOSE, 0, 0); }

    // Tab and the arrow keys (IsDialogMessageW) go through the windows that are tab stops in
    // their z-order among their siblings: the chain's windows are stacked in its order.
    void setTabChain(const std::vector<TControlPeer *> &chain) override
    {
        // A peer may give several windows or none; a tab sheet gives none.
        std::vector<HWND> windows;
        for (TControlPeer *peer : chain)
            for (HWND window : dynamic_cast<Win32Peer &>(*peer).tabWindows())
                windows.push_back(window);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            SetWindowLongPtrW(windows[i], GWL_STYLE, GetWindowLongPtrW(windows[i], GWL_STYLE) | WS_TABSTOP);
            // After the last window of the chain before it that has the same parent.
            HWND after = HWND_TOP;
            // Example: for a chain A in the form, B in a page and C in the form, A and B each go
            // to the top among their own siblings, and C goes right after A.
            for (std::size_t j = i; j-- > 0;)
                if (GetParent(windows[j]) == GetParent(windows[i])) {
                    after = windows[j];
                    break;
                }
            SetWindowPos(windows[i], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        // Labels are placed only after the whole chain, so each label lands before its control's
        // final position.
        EnumChildWindows(m_window, placeLabel, 0);
    }

    void destroyWindow() override
    {
        // A second call does nothing, which keeps the destructor harmless after an earlier
        // destroyWindow.
        if (!m_window)
            return;
        attachPeer(m_window, nullptr);
        DestroyWindow(std::exchange(m_window, nullptr));
    }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    TFormSink &m_sink;
    HWND m_window = nullptr;
    // The frame size below which the user cannot drag the window.
    TSize m_minFrame;
};

void registerFormClass(WNDPROC procedure)
{
    // The static's initializer runs once. If registration throws, the static stays uninitialized
    // and the next call tries again.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = FormClass;
        if (!RegisterClassExW(&windowClass))
            throw std::runtime_error("Windows could not register the forms' window class");
        return true;
    }();
    (void)registered;
}

FormPeer::FormPeer(TFormSink &sink)
    : m_sink(sink)
{
    registerFormClass(&FormPeer::windowProc);
    // Created without WS_VISIBLE and at the default place; setProperties later gives the style and
    // size.
    m_window = CreateWindowExW(WS_EX_CONTROLPARENT, FormClass, L"", styleFor(TBorderStyle::Single),
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (!m_window)
        throw std::runtime_error("Windows could not make a form's window");
    // Until here its messages went to DefWindowProcW; from here on they reach the peer.
    attachPeer(m_window, this);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(japaneseFont()), FALSE);
}

LRESULT CALLBACK FormPeer::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return fromToolkit(LRESULT(0), [&] {
        // peerOf yields null before attachPeer in the constructor and after destroyWindow, so the
        // default procedure handles those messages.
        if (auto *peer = dynamic_cast<FormPeer *>(peerOf(window)))
            return peer->handle(message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

LRESULT FormPeer::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (routeToChild(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CLOSE:
        // Closing hides the window; the forms decide whether the program ends.
        ShowWindow(m_window, SW_HIDE);
        fromToolkit([&] { m_sink.closed(); });
        return 0;
    case WM_SIZE:
        // Minimizing leaves no client area to lay out, so the sink is not told.
        if (wParam != SIZE_MINIMIZED)
            fromToolkit([&] { m_sink.resized(); });
        return 0;
    case WM_SHOWWINDOW:
        // lParam 0: shown by the program, not restored with its owner.
        if (wParam && lParam == 0)
            fromToolkit([&] { m_sink.shown(); });
        break;
    case WM_ACTIVATE:
        // Activation by mouse click or by any other means both report the form; only deactivation
        // is skipped.
        if (LOWORD(wParam) != WA_INACTIVE)
            formActivated(m_window);
        break;
    case WM_QUERYENDSESSION:
        // TRUE lets the session end.
        return TRUE;
    case WM_ENDSESSION:
        // wParam FALSE: the session goes on after all.
        if (wParam)
            sessionEnds();
        return 0;
    case WM_GETMINMAXINFO: {
        auto &limits = *reinterpret_cast<MINMAXINFO *>(lParam);
        // These raise Windows' own minimum track size but never lower it.
        limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, m_minFrame.width);
        limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, m_minFrame.height);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

BOOL CALLBACK addScreen(HMONITOR monitor, HDC, LPRECT, LPARAM screens)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    // A monitor whose info cannot be read is left out, so it has no index.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<std::pair<HMONITOR, TScreen>> *>(screens)->push_back(
            {monitor, {rectOf(info.rcMonitor), rectOf(info.rcWork)}});
    return TRUE;
}

std::vector<std::pair<HMONITOR, TScreen>> allScreens()
{
    std::vector<std::pair<HMONITOR, TScreen>> screens;
    EnumDisplayMonitors(nullptr, nullptr, addScreen, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

std::vector<TScreen> FormPeer::screens() const
{
    std::vector<TScreen> screens;
    for (const auto &[monitor, screen] : allScreens())
        screens.push_back(screen);
    return screens;
}

std::size_t FormPeer::screen() const
{
    // Returns an index into the same enumeration order that screens uses, or 0 if the monitor is
    // not found.
    const HMONITOR monitor = MonitorFromWindow(m_window, MONITOR_DEFAULTTONEAREST);
    const auto screens = allScreens();
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].first == monitor)
            return i;
    return 0;
}

} // namespace

std::unique_ptr<TFormPeer> makeFormPeer(TFormSink &sink)
{
    return std::make_unique<FormPeer>(sink);
}
