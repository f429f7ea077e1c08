#pragma once

#include "components/controls/Styles.h"
#include "components/core/WinControl.h"
#include "layout/GridAxis.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

// A grid of equal cells without texts: fixed rows and columns at the top and left in FixedColor,
// drawn raised and never scrolled away, the other cells in Color. One current cell and a selected
// range from an anchor cell to it; the range is filled with the highlight colour, except that the
// current cell of the form's active control keeps its colour and shows a focus rectangle.
//
// The keyboard, the wheel and the left button move the current cell among the non-fixed cells,
// never wrapping; the view scrolls by whole rows and columns to keep it in sight. Each scroll bar
// is shown exactly when the non-fixed rows or columns do not all fit.
//
// The state (cells, selection, scroll position, which bars are shown) lives here and is worked
// out from the model's bounds; the widget only paints it and hands Qt's input over.
class TStringGrid : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE SetGridLineWidth)
    Q_PROPERTY(TGridOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(TStyles::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(TStyles::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TColors::TColor FixedColor READ FixedColor WRITE SetFixedColor)

public:
    enum TGridOption {
        goFixedVertLine = 0x0001,
        goFixedHorzLine = 0x0002,
        goVertLine = 0x0004,
        goHorzLine = 0x0008,
        goRangeSelect = 0x0010,
        goDrawFocusSelected = 0x0020,
        goRowSizing = 0x0040,
        goColSizing = 0x0080,
        goRowMoving = 0x0100,
        goColMoving = 0x0200,
        goEditing = 0x0400,
        goTabs = 0x0800,
        goRowSelect = 0x1000,
        goAlwaysShowEditor = 0x2000,
        goThumbTracking = 0x4000,
    };
    Q_DECLARE_FLAGS(TGridOptions, TGridOption)
    Q_FLAG(TGridOptions)

    struct Cell {
        int column{0};
        int row{0};
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // Inclusive on all sides.
    struct Range {
        int left{0};
        int top{0};
        int right{0};
        int bottom{0};
        bool Contains(Cell cell) const { return left <= cell.column && cell.column <= right && top <= cell.row && cell.row <= bottom; }
        friend bool operator==(const Range&, const Range&) = default;
    };
    using ScrollBarsNeeded = layout::ScrollBars;
    // Whether a move starts a new selection at the target or stretches the range from the anchor.
    enum class SelectionMode { Collapse, Extend };

    static constexpr TGridOptions DefaultOptions{goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect};
    // The width of the sunken border of bsSingle.
    static constexpr int SunkenBorderWidth = 2;

    Q_INVOKABLE explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    int ColCount() const { return m_colCount; }
    // Below 1 is taken as 1; a count that leaves no column beyond the fixed ones lowers FixedCols.
    void SetColCount(int count);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    // Raises an Exception unless 0 <= count < ColCount.
    void SetFixedCols(int count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle scrollBars);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor color);

    // --- State --------------------------------------------------------------------------------

    Cell CurrentCell() const { return m_current; }
    Cell Anchor() const { return m_anchor; }
    Range Selection() const;
    // The first non-fixed row and column in view.
    int TopRow() const { return m_topRow; }
    int LeftColumn() const { return m_leftColumn; }
    // While the grid is its form's active control its current cell shows a focus rectangle.
    bool ShowsFocusRectangle() const;
    // Whether a cell is filled with the highlight colour.
    bool CellHighlighted(Cell cell) const;

    // --- Geometry, in the coordinates of the area inside the border and the scroll bars -------

    int BorderWidth() const { return m_borderStyle == TStyles::bsSingle ? SunkenBorderWidth : 0; }
    layout::Size ClientSizeInsideBorder() const;
    // The area left for the cells: inside the border, less the scroll bars shown.
    layout::Size ClientSize() const;
    // Which bars the ScrollBars setting lets the area inside the border show: see
    // layout::NeededScrollBars.
    ScrollBarsNeeded ShownScrollBars() const { return m_shownScrollBars; }
    // The cell under a point, fixed cells included; a point on a grid line belongs to the cell
    // before the line. None beyond the last cell or in a scrolled-away cell.
    std::optional<Cell> CellAt(QPoint point) const;
    // The cell's rectangle without its grid lines; empty when it is scrolled out of view.
    QRect CellRect(Cell cell) const;

    // --- Input --------------------------------------------------------------------------------

    // Makes the nearest non-fixed cell to the target current and scrolls it into view.
    void MoveCurrent(Cell target, SelectionMode mode);
    // The navigation keys, with Shift stretching the range; false for any other key, which the
    // grid does not take.
    bool KeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void MousePressed(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // While the left button that pressed on a cell is held, the range stretches to the pointer.
    void MouseMoved(QPoint point, Qt::MouseButtons buttons);
    void MouseReleased(Qt::MouseButton button);
    // Each notch (120 eighths of a degree) turned away from the user moves the current cell one
    // row up, towards the user one row down.
    void WheelTurned(int angleDelta);
    // Scrolling through the scroll bars moves the view only.
    void ScrolledTo(int topRow, int leftColumn);

    // Paints the cells that reach into the exposed rectangle (viewport coordinates).
    void Paint(QPainter& painter, const QRect& exposed) const;

    bool WantsKey(int key, Qt::KeyboardModifiers modifiers) const override;

signals:
    // The current cell or the selected range moved.
    void SelectionChanged();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitializeWidget() override;
    void BoundsChanged(const layout::Rect& oldBounds) override;
    void ColorChanged() override;

private:
    layout::GridAxis Columns() const;
    layout::GridAxis Rows() const;
    Cell ClampedCell(Cell cell) const;
    int ScrollBarExtent() const;
    // Works out the scroll bars and the scroll limits again after anything that changes the room
    // for the cells or the cells themselves, and repaints the cells.
    void UpdateScrollBars();
    // The same without repainting.
    void UpdateView();
    void PushScrollBarsToWidget();
    void ScrollIntoView(Cell cell);
    void ClampCells();
    void Redraw();
    // A fixed cell as painted: every fixed cell looks the same, so it is drawn once and copied.
    const QImage& FixedCellImage(QSize size, const QPalette& palette) const;

    int m_colCount{5};
    int m_rowCount{5};
    int m_fixedCols{1};
    int m_fixedRows{1};
    int m_defaultColWidth{64};
    int m_defaultRowHeight{24};
    int m_gridLineWidth{1};
    TGridOptions m_options{DefaultOptions};
    TScrollStyle m_scrollBars{TStyles::ssBoth};
    TBorderStyle m_borderStyle{TStyles::bsSingle};
    TColor m_fixedColor{TColors::clBtnFace};

    Cell m_current{1, 1};
    Cell m_anchor{1, 1};
    int m_topRow{1};
    int m_leftColumn{1};
    ScrollBarsNeeded m_shownScrollBars;
    mutable QImage m_fixedCell;
    mutable qint64 m_fixedCellPalette{0};
    mutable TColor m_fixedCellColor{TColors::clBtnFace};
    bool m_selectingWithMouse{false};
    // Wheel turns below one notch add up until they make one.
    int m_wheelRemainder{0};
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TStringGrid::TGridOptions)
