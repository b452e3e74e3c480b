#pragma once

#include "control.h"

#include <string>
#include <string_view>

// A grid of text cells that the user may edit, select in ranges and resize by columns. Row 0
// is the fixed header row, shown as the column titles; the rows below it hold the data. Tab
// moves between the cells; Ctrl+Tab leaves the grid.
class TStringGrid : public TControl {
public:
    TStringGrid(TParent &parent, std::u16string_view name);

    int ColCount() const { return m_columns; }
    void SetColCount(int count);
    int RowCount() const { return m_rows; }
    // Rows beyond the new count are dropped; new rows are empty.
    void SetRowCount(int count);
    int FixedRows() const { return 1; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // The cell at column col of row row; a cell outside the grid raises EListError.
    std::u16string Cells(int col, int row) const;
    void SetCells(int col, int row, std::u16string_view text);

private:
    void checkCell(int col, int row) const;

    int m_columns = 0;
    int m_rows = 0;
};
