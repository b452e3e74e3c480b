/*
 * A tab control whose pages are static windows inside it. Each page is made by a tab sheet peer,
 * which registers itself with its page control when it is built. The page control keeps its pages
 * in order, fits every one to its display area and shows only the current page, reporting each
 * switch to its sink. switchPageByKey turns a keyboard message for Ctrl+Tab, Ctrl+Shift+Tab,
 * Ctrl+PageDown or Ctrl+PageUp into a step of the innermost page control around the message's
 * window.
 */
#include "win32peers.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A tab control and its pages, windows inside it that it shows one at a time over its display
// area.
class PageControlPeer : public Win32ControlPeer<TPageControlPeer> {
public:
    PageControlPeer(HWND parent, TPageSink &sink)
        : Win32ControlPeer(createChild(parent, WC_TABCONTROLW, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT))
        , m_sink(sink)
    {
        // Notifications from the windows inside the tab control are routed on to their peers.
        routeChildrenOf(window());
    }

    int pageCount() const override { return int(m_pages.size()); }
    // TCM_GETCURSEL gives -1 while no tab is selected.
    int activePage() const override { return int(SendMessageW(window(), TCM_GETCURSEL, 0, 0)); }
    // TCM_SETCURSEL sends no TCN_SELCHANGE: the program's choice is reported here.
    void setActivePage(int index) override
    {
        SendMessageW(window(), TCM_SETCURSEL, WPARAM(index), 0);
        showCurrent();
    }

    void setBounds(const TRect &bounds) override
    {
        Win32ControlPeer::setBounds(bounds);
        // Every page is refitted to the new display area.
        for (HWND page : m_pages)
            placePage(page);
    }

    LRESULT notify(const NMHDR &header) override
    {
        if (header.code == TCN_SELCHANGE)
            showCurrent();
        return 0;
    }

    // The user's step to the next page or the one before, round from the last to the first.
    void step(int by)
    {
        const int count = pageCount();
        if (count == 0)
            return;
        // Example: with 3 pages on page 0 and by -1, ((0 - 1) % 3 + 3) % 3 gives 2, the last page.
        // With no selection (-1) and by 1, it gives 0.
        setActivePage(((activePage() + by) % count + count) % count);
        // Focus moves to the tabs so it does not stay inside a page that is now hidden.
        SetFocus(window());
    }

    // The new page becomes the last; the first one is shown at once.
    void addPage(HWND page)
    {
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t *>(L"");
        // The tab is inserted at the end with empty text, matching its index in m_pages;
        // setCaption gives it a text later.
        SendMessageW(window(), TCM_INSERTITEMW, m_pages.size(), reinterpret_cast<LPARAM>(&item));
        m_pages.push_back(page);
        placePage(page);
        if (m_pages.size() == 1)
            setActivePage(0);
        else
            ShowWindow(page, SW_HIDE);
    }

    void setCaption(HWND page, std::u16string_view caption)
    {
        const auto at = std::find(m_pages.begin(), m_pages.end(), page) - m_pages.begin();
        std::wstring text = wideText(caption);
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(window(), TCM_SETITEMW, WPARAM(at), reinterpret_cast<LPARAM>(&item));
        placePage(page); // the tabs' height may change with their texts
    }

private:
    void placePage(HWND page) const
    {
        RECT area {};
        GetClientRect(window(), &area);
        // FALSE turns the window rect into the display area below the tabs.
        SendMessageW(window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void showCurrent()
    {
        const int current = activePage();
        for (std::size_t i = 0; i < m_pages.size(); ++i)
            ShowWindow(m_pages[i], int(i) == current ? SW_SHOWNA : SW_HIDE);
        fromToolkit([&] { m_sink.pageShown(current); });
    }

    TPageSink &m_sink;
    std::vector<HWND> m_pages;
};

class TabSheetPeer : public Win32ControlPeer<TTabSheetPeer> {
public:
    explicit TabSheetPeer(PageControlPeer &pages)
        : Win32ControlPeer(createChild(pages.window(), L"STATIC", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT))
        , m_pages(pages)
    {
        routeChildrenOf(window());
        m_pages.addPage(window());
    }

    void setCaption(std::u16string_view caption) override { m_pages.setCaption(window(), caption); }
    // The page control places its pages, and shows the current one alone.
    void setBounds(const TRect &) override { }
    void setVisible(bool) override { }
    // The sheet itself is never a tab stop.
    std::vector<HWND> tabWindows() const override { return {}; }

private:
    PageControlPeer &m_pages;
};

// A grid keeps Ctrl+Tab for itself: it leaves the grid there.
bool keepsCtrlTab(HWND window)
{
    wchar_t name[32] = {};
    // Checks the window and its parent, no higher.
    for (int up = 0; window && up < 2; ++up, window = GetParent(window))
        if (GetClassNameW(window, name, 32) && _wcsicmp(name, WC_LISTVIEWW) == 0)
            return true;
    return false;
}

} // namespace

bool switchPageByKey(const MSG &message)
{
    // Acts only on a key-down with Ctrl held and Alt not held; GetKeyState is negative while a key
    // is down.
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return false;
    int by = 0;
    if (message.wParam == VK_TAB && !keepsCtrlTab(message.hwnd))
        by = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (message.wParam == VK_NEXT || message.wParam == VK_PRIOR)
        by = message.wParam == VK_NEXT ? 1 : -1;
    if (by == 0)
        return false;
    // Walks up from the message's window, so the innermost enclosing page control is the one that
    // steps.
    for (HWND window = message.hwnd; window; window = GetAncestor(window, GA_PARENT))
        if (auto *pages = dynamic_cast<PageControlPeer *>(peerOf(window))) {
            pages->step(by);
            return true;
        }
    return false;
}

std::unique_ptr<TPageControlPeer> makePageControlPeer(HWND parent, TPageSink &sink)
{
    return std::make_unique<PageControlPeer>(parent, sink);
}

std::unique_ptr<TTabSheetPeer> makeTabSheetPeer(TPeer &pages)
{
    auto *control = dynamic_cast<PageControlPeer *>(&pages);
    // Only a page control can hold tab sheets, so any other parent is rejected with a throw.
    if (!control)
        throw std::logic_error("a tab sheet needs a page control as its parent");
    return std::make_unique<TabSheetPeer>(*control);
}
