#include "win32peers.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace {

// A list view of the report kind over the peer's cells, row 0 its column headers. The list is
// virtual (LVS_OWNERDATA): it asks for each cell's text as it draws it, and holds no copy. Its
// cells are read alone for now; the user cannot edit them.
class StringGridPeer : public Win32ControlPeer<TStringGridPeer> {
public:
    explicit StringGridPeer(HWND parent)
        : Win32ControlPeer(createChild(
            parent, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE))
    {
        SendMessageW(window(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES);
    }
    ~StringGridPeer() override
    {
        if (m_rowHeights)
            ImageList_Destroy(m_rowHeights);
    }
    StringGridPeer(const StringGridPeer &) = delete;
    StringGridPeer &operator=(const StringGridPeer &) = delete;

    void resize(int columns, int rows) override
    {
        std::vector<std::u16string> cells(std::size_t(columns) * std::size_t(rows));
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(columns, m_columns); ++c)
                cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = std::move(at(c, r));
        m_cells = std::move(cells);
        while (SendMessageW(window(), LVM_DELETECOLUMN, 0, 0)) { }
        m_columns = columns;
        m_rows = rows;
        for (int c = 0; c < m_columns; ++c) {
            const std::wstring header = m_rows > 0 ? wideText(at(c, 0)) : std::wstring();
            LVCOLUMNW column {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = m_columnWidth;
            column.pszText = const_cast<wchar_t *>(header.c_str());
            SendMessageW(window(), LVM_INSERTCOLUMNW, WPARAM(c), reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(window(), LVM_SETITEMCOUNT, WPARAM(std::max(0, m_rows - 1)), 0);
    }

    std::u16string cell(int column, int row) const override { return at(column, row); }
    void setCell(int column, int row, std::u16string_view text) override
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

    void setDefaultColumnWidth(int width) override
    {
        m_columnWidth = width;
        for (int c = 0; c < m_columns; ++c)
            SendMessageW(window(), LVM_SETCOLUMNWIDTH, WPARAM(c), LPARAM(width));
    }
    // A list view's rows are as high as its small images: an empty image list of that height.
    void setDefaultRowHeight(int height) override
    {
        HIMAGELIST heights = ImageList_Create(1, height, ILC_COLOR, 0, 0);
        SendMessageW(window(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(heights));
        if (m_rowHeights)
            ImageList_Destroy(m_rowHeights);
        m_rowHeights = heights;
    }

    LRESULT notify(const NMHDR &header) override
    {
        if (header.code != LVN_GETDISPINFOW)
            return 0;
        LVITEMW &item = const_cast<NMLVDISPINFOW &>(reinterpret_cast<const NMLVDISPINFOW &>(header)).item;
        const int row = item.iItem + 1;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0 && row < m_rows && item.iSubItem < m_columns) {
            const std::wstring text = wideText(at(item.iSubItem, row));
            wcsncpy(item.pszText, text.c_str(), std::size_t(item.cchTextMax) - 1);
            item.pszText[item.cchTextMax - 1] = L'\0';
        }
        return 0;
    }

private:
    std::u16string &at(int column, int row)
    {
        return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }
    const std::u16string &at(int column, int row) const
    {
        return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }

    int m_columns = 0;
    int m_rows = 0;
    int m_columnWidth = 64;
    std::vector<std::u16string> m_cells;
    HIMAGELIST m_rowHeights = nullptr;
};

} // namespace

std::unique_ptr<TStringGridPeer> makeStringGridPeer(HWND parent)
{
    return std::make_unique<StringGridPeer>(parent);
}
