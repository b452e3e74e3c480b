#include "win32celleditor.h"
#include "win32peers.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <optional>
#include <utility>

namespace {

bool held(int key)
{
    return GetKeyState(key) < 0;
}

// Puts the text on the clipboard as Unicode text; a clipboard that another program holds open
// keeps what it had.
void copyToClipboard(HWND owner, std::u16string_view text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    if (void *place = GlobalLock(memory)) {
        std::memcpy(place, text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t *>(place)[text.size()] = L'\0';
        GlobalUnlock(memory);
        if (OpenClipboard(owner)) {
            EmptyClipboard();
            if (SetClipboardData(CF_UNICODETEXT, memory))
                memory = nullptr;
            CloseClipboard();
        }
    }
    if (memory)
        GlobalFree(memory);
}

// A list view of the report kind over the peer's cells, row 0 its column headers. The list is
// virtual (LVS_OWNERDATA): it asks for each cell's text as it draws it, and holds no copy. Rows
// are selected whole, in ranges; one cell is the current one, framed, which the keys move and
// the editor opens on. The list's items count from the grid's row 1.
class StringGridPeer : public Win32ControlPeer<TStringGridPeer> {
public:
    explicit StringGridPeer(HWND parent)
        : Win32ControlPeer(createChild(parent, WC_LISTVIEWW,
            LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE))
        , m_editor(window(), textMargin, [this](CellEditor::Ending ending) { editEnded(ending); })
    {
        SendMessageW(window(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        SetWindowSubclass(window(), gridProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~StringGridPeer() override
    {
        if (IsWindow(window()))
            RemoveWindowSubclass(window(), gridProc, 0);
        if (m_rowHeights)
            ImageList_Destroy(m_rowHeights);
    }
    StringGridPeer(const StringGridPeer &) = delete;
    StringGridPeer &operator=(const StringGridPeer &) = delete;

    // A grid hidden or disabled keeps the text being edited.
    void setVisible(bool visible) override
    {
        if (!visible)
            endEdit(true);
        Win32ControlPeer::setVisible(visible);
    }
    void setEnabled(bool enabled) override
    {
        if (!enabled)
            endEdit(true);
        Win32ControlPeer::setEnabled(enabled);
    }

    void resize(int columns, int rows) override
    {
        endEdit(true);
        std::vector<std::u16string> cells(std::size_t(columns) * std::size_t(rows));
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(columns, m_columns); ++c)
                cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = std::move(at(c, r));
        m_cells = std::move(cells);
        while (SendMessageW(window(), LVM_DELETECOLUMN, 0, 0)) { }
        m_columns = columns;
        m_rows = rows;
        m_column = std::clamp(m_column, 0, std::max(0, m_columns - 1));
        for (int c = 0; c < m_columns; ++c) {
            const std::wstring header = m_rows > 0 ? wideText(at(c, 0)) : std::wstring();
            LVCOLUMNW column {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = m_columnWidth;
            column.pszText = const_cast<wchar_t *>(header.c_str());
            SendMessageW(window(), LVM_INSERTCOLUMNW, WPARAM(c), reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(window(), LVM_SETITEMCOUNT, WPARAM(itemCount()), 0);
    }

    std::u16string cell(int column, int row) const override { return at(column, row); }
    // A write to the cell being edited goes into the cell; the editor shows it too while the
    // user has not changed its text, and keeps the user's text otherwise, for Enter to write
    // over it or Esc to leave it.
    void setCell(int column, int row, std::u16string_view text) override
    {
        if (m_editing && m_editing->column == column && m_editing->row == row && !m_editor.modified())
            m_editor.replaceText(text);
        store(column, row, text);
    }

    void setDefaultColumnWidth(int width) override
    {
        endEdit(true);
        m_columnWidth = width;
        for (int c = 0; c < m_columns; ++c)
            SendMessageW(window(), LVM_SETCOLUMNWIDTH, WPARAM(c), LPARAM(width));
    }
    // A list view's rows are as high as its small images: an empty image list of that height.
    void setDefaultRowHeight(int height) override
    {
        endEdit(true);
        HIMAGELIST heights = ImageList_Create(1, height, ILC_COLOR, 0, 0);
        SendMessageW(window(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(heights));
        if (m_rowHeights)
            ImageList_Destroy(m_rowHeights);
        m_rowHeights = heights;
    }

    LRESULT notify(const NMHDR &header) override
    {
        switch (header.code) {
        case LVN_GETDISPINFOW:
            giveText(const_cast<NMLVDISPINFOW &>(reinterpret_cast<const NMLVDISPINFOW &>(header)).item);
            return 0;
        case NM_CUSTOMDRAW:
            return customDraw(reinterpret_cast<const NMLVCUSTOMDRAW &>(header));
        default:
            return 0;
        }
    }

private:
    struct Cell {
        int column;
        int row;
    };

    std::u16string &at(int column, int row)
    {
        return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }
    const std::u16string &at(int column, int row) const
    {
        return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }
    int itemCount() const { return std::max(0, m_rows - 1); }
    bool hasCells() const { return itemCount() > 0 && m_columns > 0; }

    void store(int column, int row, std::u16string_view text)
    {
        at(column, row) = text;
        if (row > 0) {
            SendMessageW(window(), LVM_REDRAWITEMS, WPARAM(row - 1), LPARAM(row - 1));
            return;
        }
        const std::wstring header = wideText(text);
        LVCOLUMNW heading {};
        heading.mask = LVCF_TEXT;
        heading.pszText = const_cast<wchar_t *>(header.c_str());
        SendMessageW(window(), LVM_SETCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&heading));
    }

    void giveText(LVITEMW &item) const
    {
        const int row = item.iItem + 1;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0 && row < m_rows && item.iSubItem < m_columns) {
            const std::wstring text = wideText(at(item.iSubItem, row));
            wcsncpy(item.pszText, text.c_str(), std::size_t(item.cchTextMax) - 1);
            item.pszText[item.cchTextMax - 1] = L'\0';
        }
    }

    // The list's focused item is the current cell's row; -1 for none.
    int focusedItem() const { return int(SendMessageW(window(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)); }
    int currentItem() const { return std::max(0, focusedItem()); }

    // The cell's place in the list's client area. The bounds of a list's item 0 are the whole row's.
    RECT cellRect(int item, int column) const
    {
        RECT r {};
        r.top = column;
        r.left = LVIR_BOUNDS;
        SendMessageW(window(), LVM_GETSUBITEMRECT, WPARAM(item), reinterpret_cast<LPARAM>(&r));
        if (column == 0)
            r.right = r.left + LONG(SendMessageW(window(), LVM_GETCOLUMNWIDTH, 0, 0));
        return r;
    }

    // The current cell over the row that the list drew: the window's colours in a selected row
    // too, in a frame of the selection's colour while the grid has the focus.
    LRESULT customDraw(const NMLVCUSTOMDRAW &draw) const
    {
        switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return int(draw.nmcd.dwItemSpec) == focusedItem() && m_columns > 0 ? CDRF_NOTIFYPOSTPAINT
                                                                               : CDRF_DODEFAULT;
        case CDDS_ITEMPOSTPAINT:
            drawCurrentCell(draw.nmcd.hdc, int(draw.nmcd.dwItemSpec));
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
        }
    }
    void drawCurrentCell(HDC dc, int item) const
    {
        RECT cell = cellRect(item, m_column);
        // Inside the grid lines, at the right and bottom.
        cell.right -= 1;
        cell.bottom -= 1;
        FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
        const std::wstring text = wideText(at(m_column, item + 1));
        RECT place = cell;
        InflateRect(&place, -textMargin, 0);
        const HGDIOBJ font
            = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window(), WM_GETFONT, 0, 0)));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), int(text.size()), &place,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, font);
        const HBRUSH frame = GetSysColorBrush(GetFocus() == window() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
        for (int i = 0; i < 2; ++i) {
            FrameRect(dc, &cell, frame);
            InflateRect(&cell, -1, -1);
        }
    }
    void redrawItem(int item) const
    {
        if (item >= 0)
            SendMessageW(window(), LVM_REDRAWITEMS, WPARAM(item), LPARAM(item));
    }

    // Makes the cell current, its row then the only one selected unless kept.
    void moveTo(int item, int column, bool keepSelection = false)
    {
        if (!hasCells())
            return;
        item = std::clamp(item, 0, itemCount() - 1);
        const int before = focusedItem();
        if (!keepSelection || item != before) {
            LVITEMW state {};
            state.stateMask = LVIS_FOCUSED | (keepSelection ? 0 : LVIS_SELECTED);
            SendMessageW(window(), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
            state.state = state.stateMask;
            SendMessageW(window(), LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&state));
            SendMessageW(window(), LVM_SETSELECTIONMARK, 0, LPARAM(item));
        }
        m_column = std::clamp(column, 0, m_columns - 1);
        redrawItem(before);
        redrawItem(item);
        showCell(item, m_column);
    }
    // Scrolls the cell into view, its left edge first when it is wider than the list.
    void showCell(int item, int column) const
    {
        SendMessageW(window(), LVM_ENSUREVISIBLE, WPARAM(item), FALSE);
        const RECT cell = cellRect(item, column);
        RECT client {};
        GetClientRect(window(), &client);
        LONG dx = cell.right > client.right ? cell.right - client.right : 0;
        if (cell.left - dx < client.left)
            dx = cell.left - client.left;
        if (dx != 0)
            SendMessageW(window(), LVM_SCROLL, WPARAM(dx), 0);
    }
    // Tab's move: the next cell in reading order, round from the last to the first.
    void step(bool back)
    {
        const long long count = (long long)itemCount() * m_columns;
        const long long index = (long long)currentItem() * m_columns + m_column;
        const long long next = (index + (back ? count - 1 : 1)) % count;
        moveTo(int(next / m_columns), int(next % m_columns));
    }
    // The focus to the next control of the form (the previous one going back), as Tab moves it
    // elsewhere: an edit it reaches has its text selected.
    void leaveGrid(bool back) const
    {
        HWND next = GetNextDlgTabItem(GetAncestor(window(), GA_ROOT), window(), back);
        if (!next || next == window())
            return;
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessageW(next, EM_SETSEL, 0, -1);
        SetFocus(next);
    }

    bool openEditor()
    {
        if (m_editing)
            return true;
        if (!hasCells())
            return false;
        if (focusedItem() < 0)
            moveTo(0, m_column);
        const int item = currentItem();
        showCell(item, m_column);
        RECT place = cellRect(item, m_column);
        place.right -= 1;
        place.bottom -= 1;
        m_editing = Cell {m_column, item + 1};
        m_editor.open(place, at(m_column, item + 1));
        return true;
    }
    // Closes the editor, the text written into its cell when kept.
    void endEdit(bool keep)
    {
        if (!m_editing)
            return;
        const Cell edited = *std::exchange(m_editing, std::nullopt);
        const std::u16string text = m_editor.text();
        m_editor.close();
        if (keep)
            store(edited.column, edited.row, text);
    }
    void editEnded(CellEditor::Ending ending)
    {
        using Ending = CellEditor::Ending;
        endEdit(ending != Ending::Escape);
        switch (ending) {
        case Ending::Tab:
        case Ending::BackTab:
            // On to the next cell, edited in turn, as in the grid of the Linux front end.
            step(ending == Ending::BackTab);
            openEditor();
            break;
        case Ending::Up:
        case Ending::Down:
            moveTo(currentItem() + (ending == Ending::Up ? -1 : 1), m_column);
            break;
        case Ending::NextControl:
        case Ending::PreviousControl:
            leaveGrid(ending == Ending::PreviousControl);
            break;
        default:
            break;
        }
    }

    // The keys that the list view has no meaning of a grid's for: across the row, Tab through
    // the cells, and the keys that open the editor. Up, Down and the page keys are the list's.
    bool keyDown(WPARAM key)
    {
        const bool shift = held(VK_SHIFT);
        const bool control = held(VK_CONTROL);
        switch (key) {
        case VK_TAB:
            if (control || !hasCells())
                leaveGrid(shift);
            else
                step(shift);
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            moveTo(currentItem(), m_column + (key == VK_LEFT ? -1 : 1), shift);
            return true;
        case VK_HOME:
            moveTo(control ? 0 : currentItem(), 0, shift && !control);
            return true;
        case VK_END:
            moveTo(control ? itemCount() - 1 : currentItem(), m_columns - 1, shift && !control);
            return true;
        case VK_F2:
        case VK_RETURN:
            openEditor();
            return true;
        case 'C':
        case VK_INSERT:
            if (!control || shift)
                return false;
            if (hasCells())
                copyToClipboard(window(), at(m_column, currentItem() + 1));
            return true;
        default:
            return false;
        }
    }

    // Makes the column of the cell under the pointer current, the list making its row current;
    // whether a cell is there.
    bool pointAt(LPARAM place)
    {
        LVHITTESTINFO hit {};
        hit.pt = {short(LOWORD(place)), short(HIWORD(place))};
        if (SendMessageW(window(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0
            || hit.iSubItem < 0)
            return false;
        m_column = std::min(hit.iSubItem, std::max(0, m_columns - 1));
        redrawItem(hit.iItem);
        return true;
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_GETDLGCODE:
            // Tab, Enter and Esc as well, past the form's message loop (IsDialogMessageW).
            return DefSubclassProc(window(), message, wParam, lParam) | DLGC_WANTALLKEYS | DLGC_WANTARROWS
                | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (keyDown(wParam))
                return 0;
            break;
        case WM_CHAR:
            // A character goes to the editor; one typed in the grid opens it, as its first.
            if (wParam >= L' ' && wParam != 0x7F && openEditor())
                SendMessageW(m_editor.window(), message, wParam, lParam);
            return 0;
        case WM_IME_STARTCOMPOSITION:
            // An input method's text goes into the editor from its first character.
            if (openEditor())
                return SendMessageW(m_editor.window(), message, wParam, lParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            endEdit(true);
            const LRESULT result = DefSubclassProc(window(), message, wParam, lParam);
            pointAt(lParam);
            return result;
        }
        case WM_LBUTTONDBLCLK: {
            endEdit(true);
            const LRESULT result = DefSubclassProc(window(), message, wParam, lParam);
            if (pointAt(lParam))
                openEditor();
            return result;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_SIZE:
            // The cell moves away from under the editor.
            endEdit(true);
            break;
        case WM_NOTIFY:
            // A column resized by its header.
            if (const auto code = reinterpret_cast<const NMHDR *>(lParam)->code;
                code <= HDN_FIRST && code >= HDN_LAST)
                endEdit(true);
            break;
        case WM_COMMAND:
            // The editor's notifications; the list has none of its own to hear from it.
            if (reinterpret_cast<HWND>(lParam) == m_editor.window())
                return 0;
            break;
        case WM_SETFOCUS:
            // Tab into a grid without a current cell makes the first one current.
            if (focusedItem() < 0 && hasCells() && !held(VK_LBUTTON))
                moveTo(0, 0);
            redrawItem(focusedItem());
            break;
        case WM_KILLFOCUS:
            redrawItem(focusedItem());
            break;
        default:
            break;
        }
        return DefSubclassProc(window(), message, wParam, lParam);
    }
    static LRESULT CALLBACK gridProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, gridProc, 0);
            return DefSubclassProc(window, message, wParam, lParam);
        }
        return fromToolkit(LRESULT(0),
            [&] { return reinterpret_cast<StringGridPeer *>(self)->handle(message, wParam, lParam); });
    }

    // The text's room from a cell's edges, as the list leaves it.
    static constexpr int textMargin = 6;

    int m_columns = 0;
    int m_rows = 0;
    int m_columnWidth = 64;
    int m_column = 0;
    std::vector<std::u16string> m_cells;
    HIMAGELIST m_rowHeights = nullptr;
    CellEditor m_editor;
    std::optional<Cell> m_editing;
};

} // namespace

std::unique_ptr<TStringGridPeer> makeStringGridPeer(HWND parent)
{
    return std::make_unique<StringGridPeer>(parent);
}
