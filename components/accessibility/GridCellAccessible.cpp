/*
 * Stands for one cell of a GridAccessible. It keeps its table, row and column, and asks the table
 * and its grid afresh on each call for place, role, state and selection, so it has nothing to
 * update when the grid changes.
 */
#include "components/accessibility/GridCellAccessible.h"

#include "components/accessibility/GridAccessible.h"

GridCellAccessible::GridCellAccessible(GridAccessible& table, int row, int column) : m_table{table}, m_row{row}, m_column{column} {}

bool GridCellAccessible::isValid() const
{
    // The table's counts fall to 0 once its grid is gone, which makes every cell invalid too.
    return m_table.isValid() && m_row < m_table.rowCount() && m_column < m_table.columnCount();
}

QWindow* GridCellAccessible::window() const
{
    return m_table.window();
}

QAccessibleInterface* GridCellAccessible::parent() const
{
    return &m_table;
}

QAccessibleInterface* GridCellAccessible::table() const
{
    return &m_table;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // GridAccessible::indexOfChild casts the void* back to this same interface type, so the two
    // casts must agree.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QString GridCellAccessible::text(QAccessible::Text) const
{
    return {};
}

QRect GridCellAccessible::rect() const
{
    return m_table.CellRectOnScreen({m_column, m_row});
}

QAccessible::Role GridCellAccessible::role() const
{
    // Rows are tested first, so a corner cell that is in both a fixed row and a fixed column is a
    // column header.
    const TStringGrid* grid = m_table.Grid();
    if (grid && m_row < grid->FixedRows())
        return QAccessible::ColumnHeader;
    if (grid && m_column < grid->FixedCols())
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    const TStringGrid* grid = m_table.Grid();
    if (!grid || !isValid()) {
        state.invalid = true;
        return state;
    }
    state.readOnly = true;
    if (m_table.state().invisible || rect().isEmpty()) {
        state.invisible = true;
        state.offscreen = true;
    }
    // Fixed cells stop here and are never reported as selectable, focusable, selected or focused.
    if (m_row < grid->FixedRows() || m_column < grid->FixedCols())
        return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // Agrees with the table's focusChild: the current cell is focused only while the grid has the
    // keyboard focus.
    state.focused = m_table.HasFocus() && grid->CurrentCell() == TStringGrid::Cell{m_column, m_row};
    return state;
}

bool GridCellAccessible::isSelected() const
{
    const TStringGrid* grid = m_table.Grid();
    return grid && m_row >= grid->FixedRows() && m_column >= grid->FixedCols() && grid->Selection().Contains({m_column, m_row});
}

// The fixed rows head every cell of their column, their own cells included: a reader asking the
// table for a column's header goes through the cell in the top row.
QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    // With 2 fixed rows, the cell in row 5, column 3 gets those at rows 0 and 1 of column 3.
    // Without a grid the loop does not start and the list stays empty.
    QList<QAccessibleInterface*> headers;
    const TStringGrid* grid = m_table.Grid();
    for (int row = 0; grid && row < grid->FixedRows(); ++row)
        headers.append(m_table.cellAt(row, m_column));
    return headers;
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    // The same along the row: with 1 fixed column, the cell in row 5, column 3 gets the one in row
    // 5, column 0.
    QList<QAccessibleInterface*> headers;
    const TStringGrid* grid = m_table.Grid();
    for (int column = 0; grid && column < grid->FixedCols(); ++column)
        headers.append(m_table.cellAt(m_row, column));
    return headers;
}
