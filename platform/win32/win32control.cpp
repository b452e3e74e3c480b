/*
 * Shared helpers of the Win32 front end: converting between UTF-16 strings and window text,
 * keeping a peer pointer in each window's GWLP_USERDATA, and routing a parent's WM_COMMAND,
 * WM_NOTIFY and colour messages to the peer of the child that sent them. Containers get that
 * routing through a subclass, and forms call routeToChild from their own procedure. createChild
 * makes control windows with one process-wide font, chosen once from the installed gothic faces.
 * Win32FrontEnd builds each peer through its make function and names its window, and
 * useWin32FrontEnd installs a single static instance.
 */
#include "win32frontend.h"
#include "win32peers.h"
#include "windowname.h"

#include <form.h>
#include <keys.h>

#include <commctrl.h>

#include <cwchar>

#include <stdexcept>

std::u16string windowText(HWND window)
{
    // The extra one leaves room for the terminating null that GetWindowTextW writes. The resize
    // keeps only the characters it copied, so a failure, which returns 0, yields an empty string.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return stdText(text);
}

void setWindowText(HWND window, std::u16string_view text)
{
    SetWindowTextW(window, wideText(text).c_str());
}

void attachPeer(HWND window, Win32Peer *peer)
{
    // Attaching nullptr detaches the peer: peerOf then yields null, and the window's messages are
    // no longer routed to any peer.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
}

Win32Peer *peerOf(HWND window)
{
    // A null window yields no peer. A window with nothing attached reads back zero user data,
    // which is also null.
    return window ? reinterpret_cast<Win32Peer *>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

// Called from a parent's window procedure. It returns true with result set when a child's peer
// answered the message, and false when the parent should handle the message as usual.
bool routeToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    switch (message) {
    case WM_COMMAND:
        // For WM_COMMAND, lParam is the control's window and the high word of wParam is the
        // notification code that the peer's command receives.
        if (Win32Peer *peer = peerOf(reinterpret_cast<HWND>(lParam))) {
            fromToolkit([&] { peer->command(HIWORD(wParam)); });
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        if (Win32Peer *peer = peerOf(header.hwndFrom)) {
            result = fromToolkit(LRESULT(0), [&] { return peer->notify(header); });
            return true;
        }
        return false;
    }
    // A peer whose textColor is CLR_INVALID keeps Windows' default colours. Otherwise the brush
    // returned paints the control's background.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        const Win32Peer *peer = peerOf(reinterpret_cast<HWND>(lParam));
        const COLORREF color = peer ? peer->textColor() : CLR_INVALID;
        if (color == CLR_INVALID)
            return false;
        // Labels and read-only edits lie on the form's face; an editable box has its own ground.
        const bool onFace = message == WM_CTLCOLORSTATIC;
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, color);
        if (onFace)
            SetBkMode(dc, TRANSPARENT);
        else
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(onFace ? COLOR_BTNFACE : COLOR_WINDOW));
        return true;
    }
    default:
        return false;
    }
}

namespace {

// fillsBackground is the reference data given by routeChildrenOf: when it is nonzero, the
// container paints its whole client area in the button-face colour.
LRESULT CALLBACK containerProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR fillsBackground)
{
    LRESULT result = 0;
    if (routeToChild(message, wParam, lParam, result))
        return result;
    if (message == WM_ERASEBKGND && fillsBackground) {
        RECT inside {};
        GetClientRect(window, &inside);
        FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    // The subclass comes off as the window is destroyed, so it never outlives the window; the
    // message still goes on to the default procedure.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, containerProc, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void routeChildrenOf(HWND container, bool fillBackground)
{
    SetWindowSubclass(container, containerProc, 0, fillBackground);
}

// A parent peer from another front end has no Windows window to hold children, so it is rejected
// with a throw.
HWND containerWindow(TPeer &parent)
{
    if (auto *peer = dynamic_cast<Win32Peer *>(&parent))
        return peer->window();
    throw std::logic_error("a control's parent is no peer of the Win32 front end");
}

namespace {

// Called for each matching face. Returning 0 stops the enumeration at the first match, so found
// only says whether any such face exists.
int CALLBACK noteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool fontInstalled(const wchar_t *face)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copying into the zeroed LOGFONTW leaves the last slot zero, so a face name longer than
    // LF_FACESIZE - 1 is cut short but still terminated.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT makeJapaneseFont()
{
    // The layouts are drawn for a proportional gothic: the message font draws Japanese in a
    // fixed-pitch one where it lacks the glyphs (Wine), whose wider lines overrun their controls.
    for (const wchar_t *face : {L"ＭＳ Ｐゴシック", L"MS PGothic", L"IPAPGothic"}) {
        if (!fontInstalled(face))
            continue;
        HDC screen = GetDC(nullptr);
        // Nine points converted to logical pixels, negative to ask for the character height rather
        // than the cell height. At 96 dpi, MulDiv(9, 96, 72) is 12, so the height is -12.
        const int height = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, face);
    }
    // When none of those faces is installed, the system's message font is used instead.
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace

HFONT japaneseFont()
{
    // Made once and kept for the process: every window of every form uses it.
    static const HFONT font = makeJapaneseFont();
    return font;
}

// The window is made at the origin with zero size, so it gets its place later. It throws rather
// than return a null window.
HWND createChild(HWND parent, const wchar_t *windowClass, DWORD style, DWORD exStyle)
{
    // A child shows with its parent; one made inside a parent already on screen (a page built
    // when first shown) shows at once.
    HWND window = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw std::runtime_error("Windows could not make a control's window");
    // FALSE sets the font without a redraw; the new window is still empty and has no size.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(japaneseFont()), FALSE);
    return window;
}

// Records the text and returns true only when the edit's text differs from seen. A second call
// with nothing changed returns false, so each change is reported once.
bool textChangedSince(HWND edit, std::u16string &seen)
{
    std::u16string text = windowText(edit);
    if (text == seen)
        return false;
    seen = std::move(text);
    return true;
}

int programKey(WPARAM virtualKey)
{
    // The program's codes are Windows' own virtual keys; those outside its set have none.
    const int key = int(virtualKey);
    // These ranges rely on the digits, the letters and F1 to F12 having consecutive codes. For
    // example, keys::F1 + 4 lies within F1 + 11 and comes back unchanged, while a key outside the
    // listed cases and the three ranges gives keys::None.
    const bool digitOrLetter = (key >= keys::Digit0 && key <= keys::Digit0 + 9)
        || (key >= keys::LetterA && key <= keys::LetterA + 25);
    const bool function = key >= keys::F1 && key <= keys::F1 + 11;
    switch (key) {
    case keys::Backspace:
    case keys::Tab:
    case keys::Return:
    case keys::Shift:
    case keys::Control:
    case keys::Alt:
    case keys::Escape:
    case keys::Space:
    case keys::PageUp:
    case keys::PageDown:
    case keys::End:
    case keys::Home:
    case keys::Left:
    case keys::Up:
    case keys::Right:
    case keys::Down:
    case keys::Insert:
    case keys::Delete:
        return key;
    default:
        return digitOrLetter || function ? key : keys::None;
    }
}

namespace {

// The peer, its window given the control's name.
template <class Peer> std::unique_ptr<Peer> named(std::unique_ptr<Peer> peer, std::u16string_view name)
{
    // The cast to a reference throws std::bad_cast if the peer is no Win32Peer.
    nameWindow(dynamic_cast<Win32Peer &>(*peer).window(), name);
    return peer;
}

// Every factory except the tab sheet's gets its Windows parent through containerWindow. A tab
// sheet takes the page control's peer itself, because it joins that control's list of pages.
class Win32FrontEnd : public TFrontEnd {
public:
    std::unique_ptr<TApplicationPeer> createApplication() override { return makeApplicationPeer(); }
    std::unique_ptr<TFormPeer> createForm(TFormSink &sink) override { return makeFormPeer(sink); }
    std::unique_ptr<TLabelPeer> createLabel(TPeer &parent, std::u16string_view name) override
    {
        return named(makeLabelPeer(containerWindow(parent)), name);
    }
    std::unique_ptr<TGroupBoxPeer> createGroupBox(TPeer &parent, std::u16string_view name) override
    {
        return named(makeGroupBoxPeer(containerWindow(parent)), name);
    }
    std::unique_ptr<TButtonPeer> createButton(
        TPeer &parent, std::u16string_view name, TClickSink &sink) override
    {
        return named(makeButtonPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TCheckBoxPeer> createCheckBox(
        TPeer &parent, std::u16string_view name, TClickSink &sink) override
    {
        return named(makeCheckBoxPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TRadioGroupPeer> createRadioGroup(
        TPeer &parent, std::u16string_view name, TClickSink &sink) override
    {
        return named(makeRadioGroupPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TEditPeer> createEdit(TPeer &parent, std::u16string_view name, TEditSink &sink) override
    {
        return named(makeEditPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TSpinEditPeer> createSpinEdit(
        TPeer &parent, std::u16string_view name, TEditSink &edits, TSpinSink &spin) override
    {
        return named(makeSpinEditPeer(containerWindow(parent), edits, spin), name);
    }
    std::unique_ptr<TComboBoxPeer> createComboBox(
        TPeer &parent, std::u16string_view name, TComboSink &sink) override
    {
        return named(makeComboBoxPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TMemoPeer> createMemo(TPeer &parent, std::u16string_view name) override
    {
        return named(makeMemoPeer(containerWindow(parent)), name);
    }
    std::unique_ptr<TPageControlPeer> createPageControl(
        TPeer &parent, std::u16string_view name, TPageSink &sink) override
    {
        return named(makePageControlPeer(containerWindow(parent), sink), name);
    }
    std::unique_ptr<TTabSheetPeer> createTabSheet(TPeer &parent, std::u16string_view name) override
    {
        return named(makeTabSheetPeer(parent), name);
    }
    std::unique_ptr<TStringGridPeer> createStringGrid(TPeer &parent, std::u16string_view name) override
    {
        return named(makeStringGridPeer(containerWindow(parent)), name);
    }
};

} // namespace

void useWin32FrontEnd()
{
    // A single static front end for the process, so a second call hands useFrontEnd the same
    // object.
    static Win32FrontEnd win32;
    useFrontEnd(&win32);
}

HWND win32Window(const TControl &control)
{
    // The cast throws std::bad_cast for a control whose peer belongs to another front end.
    return dynamic_cast<const Win32Peer &>(control.peer()).window();
}

HWND win32Window(const TForm &form)
{
    return dynamic_cast<const Win32Peer &>(form.peer()).window();
}
