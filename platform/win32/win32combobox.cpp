#include "win32candidatelist.h"
#include "win32peers.h"

#include <commctrl.h>

#include <utility>

namespace {

constexpr int dropDownRows = 15;

// An editable combo box (CBS_DROPDOWN), and the list of candidates under its field.
class ComboBoxPeer : public Win32ControlPeer<TComboBoxPeer> {
public:
    ComboBoxPeer(HWND parent, TComboSink &sink)
        : Win32ControlPeer(createChild(parent, WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL))
        , m_sink(sink)
        , m_candidates(window(), [&sink](int item) { fromToolkit([&] { sink.candidatePicked(item); }); })
    {
        SendMessageW(window(), CB_LIMITTEXT, 0, 0);
        SendMessageW(window(), CB_SETMINVISIBLE, dropDownRows, 0);
        COMBOBOXINFO info {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(window(), &info);
        m_field = info.hwndItem;
        SetWindowSubclass(m_field, keyProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~ComboBoxPeer() override
    {
        if (IsWindow(m_field))
            RemoveWindowSubclass(m_field, keyProc, 0);
    }
    ComboBoxPeer(const ComboBoxPeer &) = delete;
    ComboBoxPeer &operator=(const ComboBoxPeer &) = delete;

    // The height given is the field's; the window's takes the drop-down list too.
    void setBounds(const TRect &bounds) override
    {
        TRect withList = bounds;
        if (withList.height > 0)
            withList.height += dropDownRows * int(SendMessageW(window(), CB_GETITEMHEIGHT, 0, 0));
        Win32ControlPeer::setBounds(withList);
    }

    std::u16string text() const override { return windowText(window()); }
    void setText(std::u16string_view text) override { setWindowText(window(), text); }

    void setItems(std::vector<std::u16string> &&items) override
    {
        SendMessageW(window(), CB_RESETCONTENT, 0, 0);
        for (std::u16string &item : items) {
            const std::wstring text = wideText(item);
            std::u16string().swap(item);
            SendMessageW(window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        items = {};
    }
    int itemCount() const override { return int(SendMessageW(window(), CB_GETCOUNT, 0, 0)); }
    std::u16string item(int index) const override
    {
        const LRESULT length = SendMessageW(window(), CB_GETLBTEXTLEN, WPARAM(index), 0);
        if (length < 0)
            return {};
        std::wstring text(std::size_t(length) + 1, L'\0');
        text.resize(std::size_t(
            SendMessageW(window(), CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
        return stdText(text);
    }
    // CB_SETCURSEL writes the item's text into the field (an index out of range empties it) and
    // sends no notification: the program's choice is no user's.
    void setCurrentIndex(int index) override
    {
        if (index < 0 || index >= itemCount())
            index = -1;
        SendMessageW(window(), CB_SETCURSEL, WPARAM(index), 0);
    }
    void selectAll() override { SendMessageW(window(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }
    void showCandidates(const TCandidateLines &lines) override { m_candidates.showLines(lines); }
    void dismissCandidates() override { m_candidates.dismiss(); }

    void command(WORD code) override
    {
        if (code == CBN_EDITCHANGE) {
            m_sink.userEdited();
        } else if (code == CBN_DROPDOWN) {
            m_candidates.dismiss();
        } else if (code == CBN_SELCHANGE) {
            // The field still shows the text before the choice until the notification returns.
            const LRESULT chosen = SendMessageW(window(), CB_GETCURSEL, 0, 0);
            if (chosen >= 0)
                setWindowText(window(), item(int(chosen)));
            m_sink.itemActivated();
        }
    }

private:
    // Hands every typed character, Enter included, to the control before the field sees it, and
    // the keys of the candidate list to the list while it is shown.
    static LRESULT CALLBACK keyProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        auto &peer = *reinterpret_cast<ComboBoxPeer *>(self);
        switch (message) {
        case WM_GETDLGCODE:
            // Enter goes to the field (the Enter search), not to the dialog manager; Escape too
            // while the list is shown.
            if (const auto *key = reinterpret_cast<const MSG *>(lParam); key && key->message == WM_KEYDOWN
                && (key->wParam == VK_RETURN || (key->wParam == VK_ESCAPE && peer.m_candidates.isShown())))
                return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (peer.m_candidates.isShown()
                && peer.m_candidates.keyPressed(wParam, message == WM_SYSKEYDOWN && (lParam & (1 << 29)))) {
                // The character of a key that the list took goes nowhere.
                peer.m_swallowChar = wParam == VK_RETURN || wParam == VK_ESCAPE;
                return 0;
            }
            break;
        case WM_CHAR:
            if (std::exchange(peer.m_swallowChar, false) && (wParam == L'\r' || wParam == 0x1b))
                return 0;
            if (wParam == L'\r' || wParam >= 0x20) {
                const auto typed = char16_t(wParam);
                const char16_t key = fromToolkit(char16_t(0), [&] { return peer.m_sink.keyTyped(typed); });
                // A single-line field has no use for Enter.
                if (key == 0 || key == u'\r')
                    return 0;
                wParam = key;
            }
            break;
        case WM_KILLFOCUS:
        case WM_IME_STARTCOMPOSITION:
            peer.m_candidates.dismiss();
            break;
        default:
            break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    TComboSink &m_sink;
    HWND m_field = nullptr;
    CandidateList m_candidates;
    bool m_swallowChar = false;
};

} // namespace

std::unique_ptr<TComboBoxPeer> makeComboBoxPeer(HWND parent, TComboSink &sink)
{
    return std::make_unique<ComboBoxPeer>(parent, sink);
}
