/*
 * Presents a string grid to Qt as a table whose children are its cells, numbered row by row. The
 * child, focus and selected-cell queries all end in cellAt, which makes a cell's interface on
 * first request, registers it with Qt and remembers its id in m_cells. The grid's SelectionChanged
 * signal leads to SelectionMoved, which compares the new range with the last one seen and sends an
 * event for each cell that changed. Queries reach the grid through Grid(), and once that gives
 * null they answer with null, zero or an empty value.
 */
#include "components/accessibility/GridAccessible.h"

#include "components/accessibility/GridCellAccessible.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <algorithm>

namespace {

// The grid works out its cells in the coordinates of the area inside its border and scroll bars,
// which is the scroll area's viewport.
QWidget* CellArea(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area ? area->viewport() : widget;
}

} // namespace

GridAccessible::GridAccessible(QWidget* widget, TStringGrid& grid)
    : ControlAccessible{widget, grid, QAccessible::Table}
    , m_lastSelection{grid.Selection()}
    , m_lastCurrent{grid.CurrentCell()}
{
    // Both end with the widget, which takes this interface with it.
    m_selectionConnection = QObject::connect(&grid, &TStringGrid::SelectionChanged, widget, [this] { SelectionMoved(); });
    // Qt tells the focus to have reached the grid as a whole; the current cell follows that,
    // once the focus change is through.
    m_focusConnection = QObject::connect(qApp, &QApplication::focusChanged, widget, [this, widget](QWidget*, QWidget* now) {
        // The focus may have moved on before the queued call runs; focusChild checks it again, so
        // nothing is announced then.
        if (now == widget)
            QMetaObject::invokeMethod(widget, [this] { AnnounceCurrentCell(); }, Qt::QueuedConnection);
    });
}

GridAccessible::~GridAccessible()
{
    // Both lambdas hold this object's address, so they must be cut off before it goes, even if the
    // widget lives on.
    QObject::disconnect(m_selectionConnection);
    QObject::disconnect(m_focusConnection);
    // The cells are registered with Qt, which finds them by id. They refer back to this table, so
    // they must not outlast it.
    for (const auto& [cell, id] : m_cells)
        QAccessible::deleteAccessibleInterface(id);
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is a second base class at its own address within the object. The cast
    // picks that address before the type is lost in void*.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return ControlAccessible::interface_cast(type);
}

TStringGrid* GridAccessible::Grid() const
{
    return qobject_cast<TStringGrid*>(Control());
}

bool GridAccessible::HasFocus() const
{
    return isValid() && widget()->hasFocus();
}

QAccessible::State GridAccessible::state() const
{
    QAccessible::State state = ControlAccessible::state();
    if (const TStringGrid* grid = Grid())
        state.extSelectable = grid->Options().testFlag(TStringGrid::goRangeSelect);
    return state;
}

int GridAccessible::rowCount() const
{
    // The count includes the fixed rows, as columnCount includes the fixed columns, so header
    // cells are children too.
    const TStringGrid* grid = Grid();
    return grid ? grid->RowCount() : 0;
}

int GridAccessible::columnCount() const
{
    const TStringGrid* grid = Grid();
    return grid ? grid->ColCount() : 0;
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    // Splits the running number into row and column: with 4 columns, index 7 is row 1, column 3.
    // With no columns childCount is 0, so the range check returns before the division.
    const int columns = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A child that is no table cell gives null here and ends as -1. The cast away from const is
    // needed because interface_cast is not a const method.
    const auto* cell = child ? static_cast<const QAccessibleTableCellInterface*>(
                                   const_cast<QAccessibleInterface*>(child)->interface_cast(QAccessible::TableCellInterface))
                             : nullptr;
    if (!cell || cell->table() != this)
        return -1;
    // The reverse of child(): row 1, column 3 of 4 columns gives 7 again.
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    // Checked before the lookup, so that no interface is ever made or kept for a place outside the
    // grid.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const std::pair<int, int> key{row, column};
    if (const auto found = m_cells.find(key); found != m_cells.end())
        return QAccessible::accessibleInterface(found->second);
    auto* cell = new GridCellAccessible(const_cast<GridAccessible&>(*this), row, column);
    m_cells.emplace(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QRect GridAccessible::CellRectOnScreen(TStringGrid::Cell cell) const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return {};
    const QRect rect = grid->CellRect(cell);
    // An empty rectangle is returned as a plain empty one, not moved to the screen; the cell's
    // state takes emptiness as being out of view.
    if (rect.isEmpty())
        return {};
    return rect.translated(CellArea(widget())->mapToGlobal(QPoint(0, 0)));
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return nullptr;
    // The way back from CellRectOnScreen: the screen point is brought into the cell area's
    // coordinates before the grid looks for a cell there.
    const std::optional<TStringGrid::Cell> cell = grid->CellAt(CellArea(widget())->mapFromGlobal(QPoint(x, y)));
    return cell ? cellAt(cell->row, cell->column) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    const TStringGrid* grid = Grid();
    if (!grid || !HasFocus())
        return nullptr;
    return cellAt(grid->CurrentCell().row, grid->CurrentCell().column);
}

int GridAccessible::selectedCellCount() const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return 0;
    // Both ends of the range belong to it, hence the + 1: columns 1 to 3 and rows 2 to 4 make 3 *
    // 3 = 9 cells.
    const TStringGrid::Range range = grid->Selection();
    return (range.right - range.left + 1) * (range.bottom - range.top + 1);
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const TStringGrid* grid = Grid();
    if (!grid)
        return cells;
    const TStringGrid::Range range = grid->Selection();
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            cells.append(cellAt(row, column));
    return cells;
}

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row))
            rows.append(row);
    return rows;
}

QList<int> GridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column)
        if (isColumnSelected(column))
            columns.append(column);
    return columns;
}

// A row or column counts as selected when the range covers every cell of it that can be
// selected, which leaves out the fixed ones.
bool GridAccessible::isRowSelected(int row) const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return false;
    // With 1 fixed column out of 5, the range must run from column 1 to column 4; one from 2 to 4
    // selects cells but no row.
    const TStringGrid::Range range = grid->Selection();
    return range.top <= row && row <= range.bottom && range.left == grid->FixedCols() && range.right == grid->ColCount() - 1;
}

bool GridAccessible::isColumnSelected(int column) const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return false;
    // The same test turned round: with 2 fixed rows out of 10, the range must run from row 2 to
    // row 9.
    const TStringGrid::Range range = grid->Selection();
    return range.left <= column && column <= range.right && range.top == grid->FixedRows() && range.bottom == grid->RowCount() - 1;
}

void GridAccessible::SelectionMoved()
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return;
    // The remembered range and cell are renewed even while no tool listens. Otherwise the first
    // announcement after one starts would be measured against an outdated range.
    const TStringGrid::Range old = std::exchange(m_lastSelection, grid->Selection());
    const TStringGrid::Cell oldCurrent = std::exchange(m_lastCurrent, grid->CurrentCell());
    if (!QAccessible::isActive())
        return;

    // 1. Cells that left the range, then cells that joined it.
    const TStringGrid::Range& now = m_lastSelection;
    // Takes the row first, like cellAt, whereas TStringGrid::Cell is filled column first, as in
    // the Contains call below.
    const auto announce = [this](int row, int column, QAccessible::Event type) {
        QAccessibleEvent event(cellAt(row, column), type);
        QAccessible::updateAccessibility(&event);
    };
    // The first pass walks the old range for cells missing from the new one, the second the
    // reverse. Going from columns 1-2 to 2-3 in one row reports column 1 as removed and column 3
    // as added, and stays silent on column 2.
    for (const bool leaving : {true, false}) {
        const TStringGrid::Range& from = leaving ? old : now;
        const TStringGrid::Range& to = leaving ? now : old;
        for (int row = from.top; row <= from.bottom; ++row)
            for (int column = from.left; column <= from.right; ++column)
                if (!to.Contains({column, row}))
                    announce(row, column, leaving ? QAccessible::SelectionRemove : QAccessible::SelectionAdd);
    }

    // 2. The focus follows the current cell.
    if (m_lastCurrent != oldCurrent && HasFocus())
        AnnounceCurrentCell();
}

void GridAccessible::AnnounceCurrentCell()
{
    // Checked here as well because the focus connection calls this without passing through
    // SelectionMoved.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = focusChild()) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
