/*
 * Backs a memo with a multi-line edit control. Text arrives as UTF-16 with LF line ends, is
 * converted to CR LF, and is either set whole or appended at the end. An optional text colour is
 * kept for the parent's WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC handling.
 */
#include "win32peers.h"

namespace {

// Windows' edits break lines at CR LF alone.
std::wstring withCrLf(std::u16string &&text)
{
    std::wstring lines;
    // The result is at least as long as the input, one more character for each LF.
    lines.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n')
            lines += L'\r';
        lines += wchar_t(c);
    }
    std::u16string().swap(text);
    return lines;
}

class MemoPeer : public Win32ControlPeer<TMemoPeer> {
public:
    explicit MemoPeer(HWND parent)
        : Win32ControlPeer(
            createChild(parent, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE))
    {
        // A limit of 0 lifts the edit's default text limit to its maximum.
        SendMessageW(window(), EM_SETLIMITTEXT, 0, 0);
    }

    void setReadOnly(bool readOnly) override { SendMessageW(window(), EM_SETREADONLY, readOnly, 0); }
    void setColor(TTextColor color) override
    {
        m_color = colorRef(color);
        InvalidateRect(window(), nullptr, TRUE);
    }
    COLORREF textColor() const override { return m_color; }
    void clear() override { SetWindowTextW(window(), L""); }
    void append(std::u16string &&lines) override
    {
        std::wstring text = withCrLf(std::move(lines));
        const int end = GetWindowTextLengthW(window());
        // Appended lines start on a new line, except when the memo is empty.
        if (end > 0)
            text.insert(0, L"\r\n");
        // With the caret at the end and nothing selected, EM_REPLACESEL inserts there; FALSE keeps
        // the insert out of the undo buffer.
        SendMessageW(window(), EM_SETSEL, end, end);
        SendMessageW(window(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void setText(std::u16string &&text) override
    {
        SetWindowTextW(window(), withCrLf(std::move(text)).c_str());
    }

private:
    COLORREF m_color = CLR_INVALID;
};

} // namespace

std::unique_ptr<TMemoPeer> makeMemoPeer(HWND parent)
{
    return std::make_unique<MemoPeer>(parent);
}
