/*
 * A spin edit peer made of two sibling windows in the parent: an edit, which is the peer's window,
 * and an up-down control buddied to it. Both are tied to the peer, so the parent routes the edit's
 * EN_CHANGE to the edit sink and the arrows' UDN_DELTAPOS to the spin sink, which steps the value;
 * the up-down is refused its own move. Bounds, visibility and enabling cover both windows, with
 * the arrows kept at the edit's right edge. Key releases in the edit reach the spin sink through a
 * subclass.
 */
#include "win32peers.h"

#include <commctrl.h>

namespace {

// An edit with an up-down control beside it, which steps the value through the forms (the
// control keeps no position of its own) and takes the arrow keys of the edit.
class SpinEditPeer : public Win32ControlPeer<TSpinEditPeer> {
public:
    SpinEditPeer(HWND parent, TEditSink &edits, TSpinSink &spin)
        : Win32ControlPeer(createChild(parent, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))
        , m_edits(edits)
        , m_spin(spin)
        , m_arrows(createChild(parent, UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS))
    {
        // A limit of 0 lifts the edit's default cap on its text's length.
        SendMessageW(window(), EM_SETLIMITTEXT, 0, 0);
        // The buddy lets UDS_ARROWKEYS take the edit's Up and Down keys.
        SendMessageW(m_arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(window()), 0);
        // Up is +1: a range that rises upwards.
        SendMessageW(m_arrows, UDM_SETRANGE32, 0, 100);
        // Ties the arrows to this peer so that their UDN_DELTAPOS is routed to notify.
        attachPeer(m_arrows, this);
        // keyProc gets this peer back as its reference data.
        SetWindowSubclass(window(), keyProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~SpinEditPeer() override
    {
        // Removed while the edit lives, since keyProc would otherwise reach a destroyed peer.
        if (IsWindow(window()))
            RemoveWindowSubclass(window(), keyProc, 0);
        if (IsWindow(m_arrows))
            attachPeer(m_arrows, nullptr);
    }
    SpinEditPeer(const SpinEditPeer &) = delete;
    SpinEditPeer &operator=(const SpinEditPeer &) = delete;

    // The bounds hold the edit and the arrows at its right.
    TRect bounds() const override
    {
        TRect edit = Win32ControlPeer::bounds();
        edit.width += arrowsWidth();
        return edit;
    }
    void setBounds(const TRect &bounds) override
    {
        TRect edit = bounds;
        // A non-positive width passes through unchanged, for the base's keep-size rule. With a
        // width of 120 and 17-pixel arrows, the edit gets 103 and the arrows start at left + 103.
        if (edit.width > 0)
            edit.width -= arrowsWidth();
        Win32ControlPeer::setBounds(edit);
        // Reads the edit's bounds back, so the arrows follow where it really is, even when its
        // size was kept.
        const TRect placed = Win32ControlPeer::bounds();
        SetWindowPos(m_arrows, nullptr, placed.left + placed.width, placed.top, arrowsWidth(), placed.height,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void setVisible(bool visible) override
    {
        Win32ControlPeer::setVisible(visible);
        ShowWindow(m_arrows, visible ? SW_SHOWNA : SW_HIDE);
    }
    void setEnabled(bool enabled) override
    {
        Win32ControlPeer::setEnabled(enabled);
        EnableWindow(m_arrows, enabled);
    }

    std::u16string text() const override { return windowText(window()); }
    void setText(std::u16string_view text) override { setWindowText(window(), text); }
    bool textChangedSinceSeen() override { return textChangedSince(window(), m_seen); }
    void setReadOnly(bool readOnly) override { SendMessageW(window(), EM_SETREADONLY, readOnly, 0); }
    void setColor(TTextColor color) override
    {
        m_color = colorRef(color);
        InvalidateRect(window(), nullptr, TRUE);
    }
    COLORREF textColor() const override { return m_color; }
    // The value itself goes unused; only the accessibility event is raised for the edit.
    void announceValue(int) override
    {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window(), OBJID_CLIENT, CHILDID_SELF);
    }

    void command(WORD code) override
    {
        if (code == EN_CHANGE)
            m_edits.textNotified();
    }
    LRESULT notify(const NMHDR &header) override
    {
        if (header.code != UDN_DELTAPOS)
            return 0;
        // The step goes to the sink alone, which sets the edit's text.
        m_spin.stepBy(reinterpret_cast<const NMUPDOWN &>(header).iDelta);
        return 1; // the control's own position stays
    }

private:
    static int arrowsWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

    static LRESULT CALLBACK keyProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        // Only key releases go to the spin sink, through the catch that every call from Windows
        // passes; a key with no program code arrives as 0.
        if (message == WM_KEYUP)
            fromToolkit(
                [&] { reinterpret_cast<SpinEditPeer *>(self)->m_spin.keyReleased(programKey(wParam)); });
        // Every message, the key releases too, still gets the edit's own handling.
        return DefSubclassProc(window, message, wParam, lParam);
    }

    TEditSink &m_edits;
    TSpinSink &m_spin;
    HWND m_arrows;
    std::u16string m_seen;
    COLORREF m_color = CLR_INVALID;
};

} // namespace

std::unique_ptr<TSpinEditPeer> makeSpinEditPeer(HWND parent, TEditSink &edits, TSpinSink &spin)
{
    return std::make_unique<SpinEditPeer>(parent, edits, spin);
}
