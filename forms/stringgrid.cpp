/*
 * String grid whose size is kept in the control itself. The count setters store one dimension and
 * resize the peer with both. Cell reads and writes are checked against those counts before they
 * reach the peer.
 */
#include "stringgrid.h"

#include <exceptions.h>

#include <ustring.h>

TStringGrid::TStringGrid(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createStringGrid(parent.containerPeer(), name));
}

void TStringGrid::SetColCount(int count)
{
    m_columns = count;
    peerOf<TStringGridPeer>(*this).resize(m_columns, m_rows);
}

void TStringGrid::SetRowCount(int count)
{
    m_rows = count;
    peerOf<TStringGridPeer>(*this).resize(m_columns, m_rows);
}

void TStringGrid::SetDefaultColWidth(int width)
{
    peerOf<TStringGridPeer>(*this).setDefaultColumnWidth(width);
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    peerOf<TStringGridPeer>(*this).setDefaultRowHeight(height);
}

void TStringGrid::checkCell(int col, int row) const
{
    // Both counts start at 0, so every cell is out of range until they are set. With 3 columns and
    // 2 rows, (2, 1) passes and (3, 0) throws an EListError naming the column and row.
    if (col < 0 || col >= m_columns || row < 0 || row >= m_rows)
        throw EListError(
            formatText(u"グリッドのセル (%1, %2) は範囲外です。", {decimalText(col), decimalText(row)}));
}

std::u16string TStringGrid::Cells(int col, int row) const
{
    checkCell(col, row);
    return peerOf<TStringGridPeer>(*this).cell(col, row);
}

void TStringGrid::SetCells(int col, int row, std::u16string_view text)
{
    checkCell(col, row);
    peerOf<TStringGridPeer>(*this).setCell(col, row, text);
}
