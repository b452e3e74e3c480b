#include "win32peers.h"

COLORREF colorRef(TTextColor color)
{
    switch (color) {
    case TTextColor::Blue:
        return RGB(27, 98, 228);
    case TTextColor::Red:
        return RGB(250, 74, 37);
    case TTextColor::Default:
        break;
    }
    return CLR_INVALID;
}

namespace {

// The size of a caption in the forms' font, as a static control draws it; lines broken within
// width when it is given.
SIZE captionSize(HWND window, std::u16string_view caption, int width = 0)
{
    const std::wstring text = wideText(caption);
    RECT r {0, 0, width, 0};
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, japaneseFont());
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_LEFT | (width > 0 ? DT_WORDBREAK : 0));
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {r.right - r.left, r.bottom - r.top};
}

class LabelPeer : public Win32ControlPeer<TLabelPeer> {
public:
    explicit LabelPeer(HWND parent)
        : Win32ControlPeer(createChild(parent, L"STATIC", SS_LEFT))
    {
    }

    // The whole label is drawn again in its new size: a static control that grows draws only
    // the part newly shown, over which its parent may already have painted.
    void setCaption(std::u16string_view caption) override
    {
        const SIZE size = captionSize(window(), caption, m_wrap ? bounds().width : 0);
        SetWindowPos(window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        setWindowText(window(), caption);
        InvalidateRect(window(), nullptr, TRUE);
    }
    // A static control of SS_LEFT breaks its lines at its width itself.
    void setWordWrap(bool wrap) override { m_wrap = wrap; }
    void setColor(TTextColor color) override
    {
        m_color = colorRef(color);
        InvalidateRect(window(), nullptr, TRUE);
    }
    void setFocusControl(TControlPeer &control) override
    {
        m_focusControl = dynamic_cast<Win32Peer &>(control).window();
    }

    COLORREF textColor() const override { return m_color; }
    HWND focusControl() const override { return m_focusControl; }

private:
    COLORREF m_color = CLR_INVALID;
    HWND m_focusControl = nullptr;
    bool m_wrap = false;
};

class GroupBoxPeer : public Win32ControlPeer<TGroupBoxPeer> {
public:
    explicit GroupBoxPeer(HWND parent)
        : Win32ControlPeer(createChild(parent, L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT))
    {
        routeChildrenOf(window(), true);
    }

    void setCaption(std::u16string_view caption) override { setWindowText(window(), caption); }
    // Tab goes into the box's controls, never to the box itself.
    std::vector<HWND> tabWindows() const override { return {}; }
};

class ButtonPeer : public Win32ControlPeer<TButtonPeer> {
public:
    ButtonPeer(HWND parent, TClickSink &sink)
        : Win32ControlPeer(createChild(parent, L"BUTTON", BS_PUSHBUTTON))
        , m_sink(sink)
    {
    }

    void setCaption(std::u16string_view caption) override { setWindowText(window(), caption); }
    void command(WORD code) override
    {
        if (code == BN_CLICKED)
            m_sink.userClicked();
    }

private:
    TClickSink &m_sink;
};

class CheckBoxPeer : public Win32ControlPeer<TCheckBoxPeer> {
public:
    CheckBoxPeer(HWND parent, TClickSink &sink)
        : Win32ControlPeer(createChild(parent, L"BUTTON", BS_AUTOCHECKBOX))
        , m_sink(sink)
    {
    }

    void setCaption(std::u16string_view caption) override { setWindowText(window(), caption); }
    bool checked() const override { return SendMessageW(window(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_SETCHECK sends no BN_CLICKED: the program's write is no click.
    void setChecked(bool checked) override
    {
        SendMessageW(window(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void command(WORD code) override
    {
        if (code == BN_CLICKED)
            m_sink.userClicked();
    }

private:
    TClickSink &m_sink;
};

class EditPeer : public Win32ControlPeer<TEditPeer> {
public:
    EditPeer(HWND parent, TEditSink &sink)
        : Win32ControlPeer(createChild(parent, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))
        , m_sink(sink)
    {
        // Held whole however long the text is (an edit takes 30,000 characters by default).
        SendMessageW(window(), EM_SETLIMITTEXT, 0, 0);
    }

    std::u16string text() const override { return windowText(window()); }
    // Windows reports the write as EN_CHANGE; the control tells it from the user's edits.
    void setText(std::u16string_view text) override { setWindowText(window(), text); }
    bool textChangedSinceSeen() override { return textChangedSince(window(), m_seen); }
    void setReadOnly(bool readOnly) override { SendMessageW(window(), EM_SETREADONLY, readOnly, 0); }
    void setColor(TTextColor color) override
    {
        m_color = colorRef(color);
        InvalidateRect(window(), nullptr, TRUE);
    }
    COLORREF textColor() const override { return m_color; }
    void command(WORD code) override
    {
        if (code == EN_CHANGE)
            m_sink.textNotified();
    }

private:
    TEditSink &m_sink;
    std::u16string m_seen;
    COLORREF m_color = CLR_INVALID;
};

} // namespace

std::unique_ptr<TLabelPeer> makeLabelPeer(HWND parent)
{
    return std::make_unique<LabelPeer>(parent);
}

std::unique_ptr<TGroupBoxPeer> makeGroupBoxPeer(HWND parent)
{
    return std::make_unique<GroupBoxPeer>(parent);
}

std::unique_ptr<TButtonPeer> makeButtonPeer(HWND parent, TClickSink &sink)
{
    return std::make_unique<ButtonPeer>(parent, sink);
}

std::unique_ptr<TCheckBoxPeer> makeCheckBoxPeer(HWND parent, TClickSink &sink)
{
    return std::make_unique<CheckBoxPeer>(parent, sink);
}

std::unique_ptr<TEditPeer> makeEditPeer(HWND parent, TEditSink &sink)
{
    return std::make_unique<EditPeer>(parent, sink);
}
