#pragma once

#include "components/controls/StringGrid.h"
#include "components/accessibility/ControlAccessible.h"

#include <map>
#include <utility>

// A string grid as a table of all its cells, the fixed rows and columns as its column and row
// headers. The current cell is the table's focused cell while the grid has the focus, and the
// cells of the selected range are its selected cells; every move of either is announced while
// an assistive tool listens.
class GridAccessible : public ControlAccessible, public QAccessibleTableInterface {
public:
    GridAccessible(QWidget* widget, TStringGrid& grid);
    ~GridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // The grid selects ranges of cells, never whole rows or columns on request.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid's rows and columns are fixed once its definition is read; cells are made on
    // demand, so there is nothing to follow.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TStringGrid* Grid() const;
    // Whether the keyboard focus is in the grid, which makes its current cell the focused one.
    bool HasFocus() const;
    // A cell's rectangle on the screen; empty while it is scrolled out of view.
    QRect CellRectOnScreen(TStringGrid::Cell cell) const;

private:
    // The grid's current cell or range moved: cells that joined or left the range, then the new
    // current cell as the focus.
    void SelectionMoved();
    // Tells the focus to have reached the current cell.
    void AnnounceCurrentCell();

    // One interface per cell, made when first asked for and kept for the grid's lifetime.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    TStringGrid::Range m_lastSelection;
    TStringGrid::Cell m_lastCurrent;
    QMetaObject::Connection m_selectionConnection;
    QMetaObject::Connection m_focusConnection;
};
