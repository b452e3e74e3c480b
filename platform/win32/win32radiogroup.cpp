/*
 * A radio group peer over a Win32 group box whose items are auto radio buttons made as the box's
 * children, each tied to this peer so that the box routes their BN_CLICKED to command. The
 * selection lives only in the buttons' check states: itemIndex reads it back from them. Every
 * change of selection (setItems, setItemIndex, a click) moves WS_TABSTOP onto the checked item, so
 * that Tab reaches just that one. The items are laid out again whenever the items or the bounds
 * change.
 */
#include "win32peers.h"

namespace {

// A group box with a radio button per item, stacked over its height. Tab reaches the selected
// item (the first while none is), the arrow keys move through the items and select them.
class RadioGroupPeer : public Win32ControlPeer<TRadioGroupPeer> {
public:
    RadioGroupPeer(HWND parent, TClickSink &sink)
        : Win32ControlPeer(createChild(parent, L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT))
        , m_sink(sink)
    {
        // The box routes its items' WM_COMMAND to this peer, and fills its background so that an
        // item that shrinks leaves no trace.
        routeChildrenOf(window(), true);
    }
    ~RadioGroupPeer() override
    {
        // Unties every item that still exists, so that routing finds no peer for it once this one
        // is gone.
        for (HWND item : m_items)
            if (IsWindow(item))
                attachPeer(item, nullptr);
    }
    RadioGroupPeer(const RadioGroupPeer &) = delete;
    RadioGroupPeer &operator=(const RadioGroupPeer &) = delete;

    void setCaption(std::u16string_view caption) override { setWindowText(window(), caption); }

    void setItems(const std::vector<std::u16string> &items) override
    {
        // The old items go before the new ones are made; m_items then holds only live windows.
        for (HWND item : m_items)
            DestroyWindow(item);
        m_items.clear();
        for (const std::u16string &text : items) {
            HWND item
                = createChild(window(), L"BUTTON", BS_AUTORADIOBUTTON | (m_items.empty() ? WS_GROUP : 0));
            setWindowText(item, text);
            attachPeer(item, this);
            m_items.push_back(item);
        }
        placeItems();
        // No new item is checked yet, so the tab stop lands on item 0.
        moveTabStopToSelection();
    }

    std::vector<HWND> tabWindows() const override
    {
        // An empty group has no place in the Tab chain.
        if (m_items.empty())
            return {};
        return {m_items[tabStop()]};
    }

    int itemIndex() const override
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (SendMessageW(m_items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
                return int(i);
        // -1 when no item is checked.
        return -1;
    }
    void setItemIndex(int index) override
    {
        // An index outside the items, such as -1, unchecks every one.
        for (std::size_t i = 0; i < m_items.size(); ++i)
            SendMessageW(m_items[i], BM_SETCHECK, int(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
        moveTabStopToSelection();
    }

    void setBounds(const TRect &bounds) override
    {
        Win32ControlPeer::setBounds(bounds);
        placeItems();
    }

    void command(WORD code) override
    {
        // An auto radio button has already checked itself when BN_CLICKED arrives, so the tab stop
        // follows it before the sink is told.
        if (code != BN_CLICKED)
            return;
        moveTabStopToSelection();
        m_sink.userClicked();
    }

private:
    // Below the caption, each item as high as the others, as Qt's layout does.
    void placeItems() const
    {
        if (m_items.empty())
            return;
        RECT area {};
        GetClientRect(window(), &area);
        const int top = 16, bottom = 4, left = 8, right = 4;
        // Integer division, the rest left empty below: a client area 100 high with 3 items gives
        // (100-16-4)/3 = 26, the items at 16, 42 and 68.
        const int height = (int(area.bottom) - top - bottom) / int(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i)
            SetWindowPos(m_items[i], nullptr, left, top + int(i) * height, int(area.right) - left - right,
                height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::size_t tabStop() const
    {
        const int selected = itemIndex();
        // While no item is checked, item 0 takes the tab stop.
        return selected < 0 ? 0 : std::size_t(selected);
    }

    void moveTabStopToSelection() const
    {
        const std::size_t stop = tabStop();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            // Each item's style is read and written back, keeping its other bits.
            const LONG_PTR style = GetWindowLongPtrW(m_items[i], GWL_STYLE);
            SetWindowLongPtrW(
                m_items[i], GWL_STYLE, i == stop ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
        }
    }

    TClickSink &m_sink;
    std::vector<HWND> m_items;
};

} // namespace

std::unique_ptr<TRadioGroupPeer> makeRadioGroupPeer(HWND parent, TClickSink &sink)
{
    return std::make_unique<RadioGroupPeer>(parent, sink);
}
