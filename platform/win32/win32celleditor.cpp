#include "win32celleditor.h"

#include "win32peers.h"

#include <commctrl.h>

#include <utility>

namespace {

bool held(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

CellEditor::CellEditor(HWND list, int textMargin, std::function<void(Ending)> ended)
    : m_edit(createChild(list, L"EDIT", ES_AUTOHSCROLL | WS_BORDER))
    , m_ended(std::move(ended))
{
    ShowWindow(m_edit, SW_HIDE);
    SendMessageW(m_edit, EM_SETLIMITTEXT, 0, 0);
    // Inside its border.
    const int margin = textMargin - GetSystemMetrics(SM_CXBORDER);
    SendMessageW(m_edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
    SetWindowSubclass(m_edit, keyProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

CellEditor::~CellEditor()
{
    if (IsWindow(m_edit))
        RemoveWindowSubclass(m_edit, keyProc, 0);
}

void CellEditor::open(const RECT &place, std::u16string_view text)
{
    // Sized before it takes the text: an EDIT given its selection at no size kept a stale one
    // (under Wine, the first End after the first opening left the text selected).
    SetWindowPos(m_edit, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_SHOWWINDOW | SWP_NOACTIVATE);
    setWindowText(m_edit, text);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    m_open = true;
    SetFocus(m_edit);
}

void CellEditor::close()
{
    // Closed before the focus moves, so that losing it ends nothing more.
    m_open = false;
    if (GetFocus() == m_edit)
        SetFocus(GetParent(m_edit));
    ShowWindow(m_edit, SW_HIDE);
}

std::u16string CellEditor::text() const
{
    return windowText(m_edit);
}

bool CellEditor::modified() const
{
    return SendMessageW(m_edit, EM_GETMODIFY, 0, 0) != 0;
}

void CellEditor::replaceText(std::u16string_view text)
{
    setWindowText(m_edit, text);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
}

// Enter, Esc, Tab and Up and Down end the edit; the other keys edit the text.
bool CellEditor::endingKey(WPARAM key)
{
    const bool shift = held(VK_SHIFT);
    switch (key) {
    case VK_RETURN:
        m_ended(Ending::Enter);
        return true;
    case VK_ESCAPE:
        m_ended(Ending::Escape);
        return true;
    case VK_TAB:
        if (held(VK_CONTROL))
            m_ended(shift ? Ending::PreviousControl : Ending::NextControl);
        else
            m_ended(shift ? Ending::BackTab : Ending::Tab);
        return true;
    case VK_UP:
        m_ended(Ending::Up);
        return true;
    case VK_DOWN:
        m_ended(Ending::Down);
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK CellEditor::keyProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto &editor = *reinterpret_cast<CellEditor *>(self);
    switch (message) {
    case WM_GETDLGCODE:
        // The form's message loop (IsDialogMessageW) passes it Tab, Enter and Esc.
        return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (editor.m_open && fromToolkit(false, [&] { return editor.endingKey(wParam); }))
            return 0;
        break;
    case WM_CHAR:
        // The characters of the ending keys: an EDIT would beep at them.
        if (wParam == L'\t' || wParam == L'\r' || wParam == L'\n' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (editor.m_open)
            fromToolkit([&] { editor.m_ended(Ending::FocusLost); });
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, keyProc, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
