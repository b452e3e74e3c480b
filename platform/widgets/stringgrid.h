#pragma once

#include "control.h"

class GridModel;

// A grid of text cells that the user may edit, select in ranges and resize by columns. Row 0
// is the fixed header row, shown as the column titles; the rows below it hold the data. Tab
// moves between the cells; Ctrl+Tab leaves the grid.
class TStringGrid : public TControl {
public:
    TStringGrid(QWidget *parent, const QString &name);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    // Rows beyond the new count are dropped; new rows are empty.
    void SetRowCount(int count);
    int FixedRows() const { return 1; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // The cell at column col of row row; a cell outside the grid raises EListError.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

private:
    GridModel *m_model;
};
