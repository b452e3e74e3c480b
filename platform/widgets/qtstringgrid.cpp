/*
 * Shows a string grid as a QTableView over GridModel, which keeps every cell, header row 0
 * included, in one row-major list. The view's row r is the model's row r + 1, and row 0 appears
 * only as the horizontal header's text. The peer writes cells through the model, which tracks the
 * longest text ever set, and CellDelegate caps each new editor at that length. GridView lets
 * Ctrl+Tab leave the grid, while plain Tab moves between cells.
 */
#include "qtpeers.h"
#include "textlength.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The grid's cells, row by row; row 0 is the header.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    void resize(int columns, int rows)
    {
        // A reset, because a change of width moves every cell's place in the list.
        beginResetModel();
        // New cells start empty, and only the overlap is moved across. Resizing 3×2 to 2×4 keeps
        // columns 0–1 of rows 0–1, drops column 2, and leaves rows 2–3 empty.
        QList<QString> cells(qsizetype(columns) * rows);
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(columns, m_columns); ++c)
                cells[qsizetype(r) * columns + c] = std::move(m_cells[qsizetype(r) * m_columns + c]);
        m_cells = std::move(cells);
        m_columns = columns;
        m_rows = rows;
        endResetModel();
    }

    // Row-major: column 2 of row 1 in a 4-column grid is at 1 * 4 + 2 = 6.
    const QString &cell(int column, int row) const { return m_cells[qsizetype(row) * m_columns + column]; }
    // The length of the longest text a cell has held.
    qsizetype longest() const { return m_longest; }

    void setCell(int column, int row, const QString &text)
    {
        m_cells[qsizetype(row) * m_columns + column] = text;
        // The longest length never shrinks, even when a cell is overwritten with shorter text.
        m_longest = std::max(m_longest, text.size());
        // Row 0 is the header. Any other row is one lower in the view: grid row 3 is view row 2.
        if (row == 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
        else
            Q_EMIT dataChanged(index(row - 1, column), index(row - 1, column));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The header row is not a view row; with 0 rows this gives 0 rather than -1.
        return parent.isValid() ? 0 : std::max(0, m_rows - 1);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return cell(index.column(), index.row() + 1);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The view's row is shifted back to the grid's row, past the header.
        setCell(index.column(), index.row() + 1, value.toString());
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A grid with no rows has no header text, and sections beyond the columns have none
        // either.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || m_rows == 0 || section >= m_columns)
            return {};
        return cell(section, 0);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    int m_columns = 0;
    int m_rows = 0;
    QList<QString> m_cells;
    qsizetype m_longest = 0;
};

// The cells' editors hold the longest text in the grid, and refuse longer input with a message
// rather than cut it.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QObject *parent, const GridModel *model)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

    QWidget *createEditor(
        QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            guardTextLength(line, m_model->longest());
        return editor;
    }

private:
    const GridModel *m_model;
};

// Tab and Shift+Tab move between the cells, round from the last to the first; Ctrl+Tab and
// Ctrl+Shift+Tab move on to the next or previous control, as in a Windows data grid.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && (event->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Shift+Tab may arrive as Backtab or as Tab with Shift; both go back.
            const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            // QWidget's version skips the item view's own, which with Tab navigation on would move
            // between cells instead.
            QWidget::focusNextPrevChild(!back);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

class StringGridPeer : public QtControlPeer<TStringGridPeer> {
public:
    StringGridPeer(QWidget *parent, std::u16string_view name)
        : QtControlPeer(new GridView(parent), name)
        , m_model(new GridModel(widget()))
    {
        auto *view = static_cast<QTableView *>(widget());
        view->setModel(m_model);
        view->setItemDelegate(new CellDelegate(view, m_model));
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Typing any key on a cell starts editing it.
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
            | QAbstractItemView::AnyKeyPressed);
        // Plain Tab moves between cells; Ctrl+Tab is handled by GridView.
        view->setTabKeyNavigation(true);
        view->setShowGrid(true);
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        // A minimum of 1 and fixed sizing let setDefaultRowHeight choose even small heights, which
        // the user cannot drag.
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setHighlightSections(false);
    }

    void resize(int columns, int rows) override { m_model->resize(columns, rows); }
    // Rows here are the model's, so row 0 reads the header text.
    std::u16string cell(int column, int row) const override { return stdText(m_model->cell(column, row)); }
    void setCell(int column, int row, std::u16string_view text) override
    {
        m_model->setCell(column, row, qtText(text));
    }
    void setDefaultColumnWidth(int width) override
    {
        static_cast<QTableView *>(widget())->horizontalHeader()->setDefaultSectionSize(width);
    }
    void setDefaultRowHeight(int height) override
    {
        static_cast<QTableView *>(widget())->verticalHeader()->setDefaultSectionSize(height);
    }

private:
    GridModel *m_model;
};

} // namespace

std::unique_ptr<TStringGridPeer> makeStringGridPeer(QWidget *parent, std::u16string_view name)
{
    return std::make_unique<StringGridPeer>(parent, name);
}
