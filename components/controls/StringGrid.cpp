#include "components/controls/StringGrid.h"

#include "components/controls/BandedScrollBar.h"
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A fixed cell: its colour, raised by one pixel of the palette's light and dark.
void DrawFixedCell(QPainter& painter, const QRect& rect, const QColor& color, const QPalette& palette)
{
    painter.fillRect(rect, color);
    qDrawShadePanel(&painter, rect, palette, /*sunken*/ false, 1);
}

constexpr int WheelNotch = 120;

// A sunken window panel exactly as QStyle draws it (qDrawWinPanel), two lines on each side: the
// outer pair dark above and left, light below and right; the inner pair shadow and midlight.
void PaintSunkenPanel(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 2 || h < 2)
        return;
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    painter.fillRect(x, y, 1, h - 1, dark);
    painter.fillRect(x, y, w - 1, 1, dark);
    painter.fillRect(x, y + h - 1, w, 1, light);
    painter.fillRect(x + w - 1, y, 1, h, light);
    if (w <= 4 || h <= 4)
        return;
    const QColor shadow = palette.shadow().color();
    const QColor midlight = palette.midlight().color();
    painter.fillRect(x + 1, y + 1, 1, h - 3, shadow);
    painter.fillRect(x + 1, y + 1, w - 3, 1, shadow);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, midlight);
    painter.fillRect(x + w - 2, y + 1, 1, h - 2, midlight);
}

class GridWidget : public QAbstractScrollArea {
public:
    GridWidget(TStringGrid& grid, QWidget* parent) : QAbstractScrollArea{parent}, m_grid{grid}
    {
        setFocusPolicy(Qt::StrongFocus);
        // The vertical bar of a grid resized by a divider is repainted at every movement.
        setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, this));
        // Every pixel of the viewport is painted by the grid.
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // The cells stand where they are when the grid changes size; the grid itself repaints
        // what else a new size changes (TStringGrid::BoundsChanged).
        setAttribute(Qt::WA_StaticContents);
        viewport()->setAttribute(Qt::WA_StaticContents);
        // The look of the current cell follows the form's active control, which changes with the
        // focus anywhere in the window, not only with this grid's own focus.
        m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { viewport()->update(); });
    }

    ~GridWidget() override { disconnect(m_focusConnection); }

protected:
    bool event(QEvent* event) override
    {
        // The sunken border in four solid colours rather than the style's line drawing, which
        // costs a good part of every repaint while a divider resizes the grid. Where both bars
        // meet, the style paints the corner too: that case stays with it.
        if (event->type() != QEvent::Paint || frameStyle() != (QFrame::WinPanel | QFrame::Sunken) ||
            (horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()))
            return QAbstractScrollArea::event(event);
        GuardedPaint([this] {
            QPainter painter(this);
            PaintSunkenPanel(painter, frameRect(), palette());
        });
        return true;
    }

    void paintEvent(QPaintEvent* event) override
    {
        GuardedPaint([&] {
            QPainter painter(viewport());
            m_grid.Paint(painter, event->rect());
        });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        bool taken = false;
        Guarded([&] { taken = m_grid.KeyPressed(event->key(), event->modifiers()); });
        if (!taken)
            event->ignore();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_grid.MousePressed(event->position().toPoint(), event->button(), event->modifiers()); });
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_grid.MouseMoved(event->position().toPoint(), event->buttons()); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_grid.MouseReleased(event->button()); });
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The second press of a double click is a press like any other.
        mousePressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        Guarded([&] { m_grid.WheelTurned(event->angleDelta().y()); });
        event->accept();
    }

    // The scroll bars were moved by the user; the grid scrolls by whole rows and columns itself.
    void scrollContentsBy(int, int) override
    {
        Guarded([this] {
            m_grid.ScrolledTo(m_grid.FixedRows() + verticalScrollBar()->value(), m_grid.FixedCols() + horizontalScrollBar()->value());
        });
    }

private:
    TStringGrid& m_grid;
    QMetaObject::Connection m_focusConnection;
};

QAbstractScrollArea* ScrollArea(QWidget* handle)
{
    return static_cast<QAbstractScrollArea*>(handle);
}

// A count or extent out of range is a fault in the definition: refused with the setting's name,
// and for the fixed counts with the count that bounds them.
struct UpperBound {
    int maximum;
    const char* setting;
};
void RequireInRange(const char* setting, int value, std::optional<UpperBound> upper = std::nullopt)
{
    if (value >= 0 && (!upper || value <= upper->maximum))
        return;
    if (upper)
        throw Exception(QStringLiteral("%1 must be from 0 to %2, one less than %3").arg(QLatin1String(setting)).arg(upper->maximum).arg(QLatin1String(upper->setting)));
    throw Exception(QStringLiteral("%1 cannot be negative").arg(QLatin1String(setting)));
}

int FrameStyleFor(TBorderStyle style)
{
    return style == TStyles::bsSingle ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame;
}

} // namespace

using layout::GridAxis;

TStringGrid::TStringGrid(TComponent* owner) : TWinControl{owner}
{
    SetTabStop(true);
    SetColor(TColors::clWindow);
    SetBounds({0, 0, 320, 120});
    UpdateScrollBars();
}

TStringGrid::~TStringGrid() = default;

// --- Settings ----------------------------------------------------------------------------------

void TStringGrid::SetColCount(int count)
{
    count = std::max(1, count);
    m_colCount = count;
    m_fixedCols = std::min(m_fixedCols, count - 1);
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetRowCount(int count)
{
    count = std::max(1, count);
    m_rowCount = count;
    m_fixedRows = std::min(m_fixedRows, count - 1);
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetFixedCols(int count)
{
    RequireInRange("FixedCols", count, UpperBound{m_colCount - 1, "ColCount"});
    m_fixedCols = count;
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetFixedRows(int count)
{
    RequireInRange("FixedRows", count, UpperBound{m_rowCount - 1, "RowCount"});
    m_fixedRows = count;
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetDefaultColWidth(int width)
{
    RequireInRange("DefaultColWidth", width);
    m_defaultColWidth = width;
    UpdateScrollBars();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    RequireInRange("DefaultRowHeight", height);
    m_defaultRowHeight = height;
    UpdateScrollBars();
}

void TStringGrid::SetGridLineWidth(int width)
{
    RequireInRange("GridLineWidth", width);
    m_gridLineWidth = width;
    UpdateScrollBars();
}

// FIXME(no form uses them): goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
// goTabs, goRowSelect and goAlwaysShowEditor are stored but change nothing; the grid behaves as
// without them.
void TStringGrid::SetOptions(TGridOptions options)
{
    m_options = options;
    // The line options decide whether the cells are spaced by lines at all.
    UpdateScrollBars();
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars)
{
    m_scrollBars = scrollBars;
    UpdateScrollBars();
}

void TStringGrid::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    if (HandleAllocated())
        ScrollArea(Handle())->setFrameStyle(FrameStyleFor(style));
    UpdateScrollBars();
}

void TStringGrid::SetFixedColor(TColor color)
{
    m_fixedColor = color;
    Redraw();
}

// --- State -------------------------------------------------------------------------------------

TStringGrid::Range TStringGrid::Selection() const
{
    return {std::min(m_anchor.column, m_current.column), std::min(m_anchor.row, m_current.row), std::max(m_anchor.column, m_current.column),
            std::max(m_anchor.row, m_current.row)};
}

bool TStringGrid::ShowsFocusRectangle() const
{
    const TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

bool TStringGrid::CellHighlighted(Cell cell) const
{
    if (cell.column < m_fixedCols || cell.row < m_fixedRows || !Selection().Contains(cell))
        return false;
    return !(cell == m_current && ShowsFocusRectangle() && !m_options.testFlag(goDrawFocusSelected));
}

TStringGrid::Cell TStringGrid::ClampedCell(Cell cell) const
{
    return {Columns().ClampIndex(cell.column), Rows().ClampIndex(cell.row)};
}

// The scroll position is left to UpdateScrollBars, which every caller runs next.
void TStringGrid::ClampCells()
{
    const Cell current = m_current;
    const Cell anchor = m_anchor;
    m_current = ClampedCell(m_current);
    m_anchor = ClampedCell(m_anchor);
    if (m_current != current || m_anchor != anchor)
        emit SelectionChanged();
}

// --- Geometry ----------------------------------------------------------------------------------

GridAxis TStringGrid::Columns() const
{
    const bool lines = m_options.testAnyFlags(goFixedVertLine | goVertLine);
    return {m_colCount, m_fixedCols, m_defaultColWidth, lines ? m_gridLineWidth : 0, m_leftColumn, ClientSize().width};
}

GridAxis TStringGrid::Rows() const
{
    const bool lines = m_options.testAnyFlags(goFixedHorzLine | goHorzLine);
    return {m_rowCount, m_fixedRows, m_defaultRowHeight, lines ? m_gridLineWidth : 0, m_topRow, ClientSize().height};
}

layout::Size TStringGrid::ClientSizeInsideBorder() const
{
    return {std::max(0, Width() - 2 * BorderWidth()), std::max(0, Height() - 2 * BorderWidth())};
}

layout::Size TStringGrid::ClientSize() const
{
    const layout::Size inside = ClientSizeInsideBorder();
    const int extent = ScrollBarExtent();
    return {std::max(0, inside.width - (m_shownScrollBars.vertical ? extent : 0)),
            std::max(0, inside.height - (m_shownScrollBars.horizontal ? extent : 0))};
}

int TStringGrid::ScrollBarExtent() const
{
    // The scroll area sizes its bars by their size hints; before it exists, by the style's.
    if (HandleAllocated())
        return ScrollArea(Handle())->verticalScrollBar()->sizeHint().width();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::optional<TStringGrid::Cell> TStringGrid::CellAt(QPoint point) const
{
    const layout::Size client = ClientSize();
    if (point.x() >= client.width || point.y() >= client.height)
        return std::nullopt;
    const std::optional<int> column = Columns().IndexAt(point.x());
    const std::optional<int> row = Rows().IndexAt(point.y());
    if (!column || !row)
        return std::nullopt;
    return Cell{*column, *row};
}

QRect TStringGrid::CellRect(Cell cell) const
{
    const GridAxis columns = Columns();
    const GridAxis rows = Rows();
    const std::optional<int> left = columns.Start(cell.column);
    const std::optional<int> top = rows.Start(cell.row);
    if (!left || !top)
        return {};
    return {*left, *top, columns.cellExtent, rows.cellExtent};
}

// --- Scrolling ---------------------------------------------------------------------------------

void TStringGrid::BoundsChanged(const layout::Rect& oldBounds)
{
    // 1. The widget takes the new size. Its contents are static: the toolkit repaints only what
    //    it newly covers.
    TControl::BoundsChanged(oldBounds);
    // 2. The cells stay where they were unless the view had to scroll; a bar that comes or goes
    //    covers them or shows more of them, and the toolkit paints that itself.
    const int topRow = m_topRow;
    const int leftColumn = m_leftColumn;
    UpdateView();
    if (m_topRow != topRow || m_leftColumn != leftColumn)
        Redraw();
    // 3. The border moved: its band along each edge that moved, from where the border lies now
    //    to where it lay, is painted anew.
    if (!HandleAllocated() || BorderWidth() == 0)
        return;
    QRegion moved;
    if (Width() != oldBounds.width) {
        const int from = std::min(Width(), oldBounds.width) - BorderWidth();
        moved += QRect(from, 0, std::max(Width(), oldBounds.width) - from, Height());
    }
    if (Height() != oldBounds.height) {
        const int from = std::min(Height(), oldBounds.height) - BorderWidth();
        moved += QRect(0, from, Width(), std::max(Height(), oldBounds.height) - from);
    }
    Handle()->update(moved);
}

void TStringGrid::UpdateScrollBars()
{
    UpdateView();
    Redraw();
}

void TStringGrid::UpdateView()
{
    m_shownScrollBars = layout::NeededScrollBars({Columns().FullExtent(), Rows().FullExtent()}, ClientSizeInsideBorder(), ScrollBarExtent(),
                                                 TStyles::AllowedScrollBars(m_scrollBars));
    m_topRow = Rows().ClampFirst(m_topRow);
    m_leftColumn = Columns().ClampFirst(m_leftColumn);
    PushScrollBarsToWidget();
}

void TStringGrid::PushScrollBarsToWidget()
{
    if (!HandleAllocated())
        return;
    QAbstractScrollArea* area = ScrollArea(Handle());
    area->setVerticalScrollBarPolicy(m_shownScrollBars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(m_shownScrollBars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const auto push = [this](QScrollBar* bar, const GridAxis& axis) {
        // The bar counts scroll steps of whole cells; our own changes must not echo back.
        const QSignalBlocker blocker(bar);
        bar->setTracking(m_options.testFlag(goThumbTracking));
        bar->setRange(0, axis.LastFirst() - axis.fixedCount);
        bar->setSingleStep(1);
        bar->setPageStep(std::max(1, axis.PageSize()));
        bar->setValue(axis.first - axis.fixedCount);
    };
    push(area->verticalScrollBar(), Rows());
    push(area->horizontalScrollBar(), Columns());
}

void TStringGrid::ScrollIntoView(Cell cell)
{
    m_topRow = Rows().FirstShowing(cell.row);
    m_leftColumn = Columns().FirstShowing(cell.column);
}

void TStringGrid::ScrolledTo(int topRow, int leftColumn)
{
    m_topRow = Rows().ClampFirst(topRow);
    m_leftColumn = Columns().ClampFirst(leftColumn);
    Redraw();
}

// --- Input -------------------------------------------------------------------------------------

void TStringGrid::MoveCurrent(Cell target, SelectionMode mode)
{
    target = ClampedCell(target);
    const Cell current = m_current;
    const Cell anchor = m_anchor;
    m_current = target;
    if (mode == SelectionMode::Collapse || !m_options.testFlag(goRangeSelect))
        m_anchor = target;
    ScrollIntoView(target);
    PushScrollBarsToWidget();
    Redraw();
    if (m_current != current || m_anchor != anchor)
        emit SelectionChanged();
}

bool TStringGrid::WantsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool TStringGrid::KeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (!WantsKey(key, modifiers))
        return false;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const SelectionMode mode = modifiers.testFlag(Qt::ShiftModifier) ? SelectionMode::Extend : SelectionMode::Collapse;
    const int lastColumn = m_colCount - 1;
    const int lastRow = m_rowCount - 1;
    Cell target = m_current;
    // With Ctrl the arrows go to the edge and Home and End to the corners; Page Up and Page Down
    // go to the top or bottom of the view instead of turning a page.
    switch (key) {
    case Qt::Key_Left: target.column = control ? m_fixedCols : target.column - 1; break;
    case Qt::Key_Right: target.column = control ? lastColumn : target.column + 1; break;
    case Qt::Key_Up: target.row = control ? m_fixedRows : target.row - 1; break;
    case Qt::Key_Down: target.row = control ? lastRow : target.row + 1; break;
    case Qt::Key_Home:
        target.column = m_fixedCols;
        if (control)
            target.row = m_fixedRows;
        break;
    case Qt::Key_End:
        target.column = lastColumn;
        if (control)
            target.row = lastRow;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const GridAxis rows = Rows();
        if (control) {
            target.row = key == Qt::Key_PageUp ? rows.first : rows.LastFullyVisible();
            break;
        }
        // The view turns by a page along with the current cell.
        const int page = key == Qt::Key_PageUp ? -rows.PageSize() : rows.PageSize();
        target.row += page;
        m_topRow = rows.ClampFirst(m_topRow + page);
        break;
    }
    default: break;
    }
    MoveCurrent(target, mode);
    return true;
}

void TStringGrid::MousePressed(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    m_selectingWithMouse = false;
    const std::optional<Cell> cell = CellAt(point);
    if (!cell || cell->column < m_fixedCols || cell->row < m_fixedRows)
        return;
    m_selectingWithMouse = true;
    MoveCurrent(*cell, modifiers.testFlag(Qt::ShiftModifier) ? SelectionMode::Extend : SelectionMode::Collapse);
}

void TStringGrid::MouseMoved(QPoint point, Qt::MouseButtons buttons)
{
    // A release that never arrived (the mouse taken away meanwhile) ends the drag here.
    if (!buttons.testFlag(Qt::LeftButton))
        m_selectingWithMouse = false;
    if (!m_selectingWithMouse)
        return;
    MoveCurrent({Columns().IndexTowards(point.x()), Rows().IndexTowards(point.y())}, SelectionMode::Extend);
}

void TStringGrid::MouseReleased(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_selectingWithMouse = false;
}

void TStringGrid::WheelTurned(int angleDelta)
{
    m_wheelRemainder += angleDelta;
    const int notches = m_wheelRemainder / WheelNotch;
    if (notches == 0)
        return;
    m_wheelRemainder -= notches * WheelNotch;
    MoveCurrent({m_current.column, m_current.row - notches}, SelectionMode::Collapse);
}

// --- Painting ----------------------------------------------------------------------------------

void TStringGrid::Redraw()
{
    if (HandleAllocated())
        ScrollArea(Handle())->viewport()->update();
}

void TStringGrid::ColorChanged()
{
    Redraw();
}

void TStringGrid::Paint(QPainter& painter, const QRect& exposed) const
{
    const QPalette palette = QApplication::palette();
    const layout::Size client = ClientSize();
    const QRect area = QRect(0, 0, client.width, client.height) & exposed;
    if (area.isEmpty())
        return;
    painter.fillRect(area, TColors::ToQColor(Color()));
    painter.setClipRect(area);

    const GridAxis columns = Columns();
    const GridAxis rows = Rows();
    const QColor fixedLineColor = palette.color(QPalette::Shadow);
    const QColor lineColor = palette.color(QPalette::Mid);
    // The start of every row or column in view whose cell or line after it reaches into the
    // exposed span, fixed ones first.
    const auto inView = [](const GridAxis& axis, int exposedStart, int exposedEnd) {
        std::vector<std::pair<int, int>> starts;
        for (int index = 0; index < axis.count; ++index) {
            const std::optional<int> start = axis.Start(index);
            if (start && *start < axis.clientExtent && *start < exposedEnd && *start + axis.Pitch() > exposedStart)
                starts.emplace_back(index, *start);
        }
        return starts;
    };
    const auto columnsInView = inView(columns, area.left(), area.right() + 1);
    const auto rowsInView = inView(rows, area.top(), area.bottom() + 1);

    for (const auto& [row, top] : rowsInView) {
        for (const auto& [column, left] : columnsInView) {
            const Cell cell{column, row};
            const QRect rect(left, top, columns.cellExtent, rows.cellExtent);
            const bool fixed = column < m_fixedCols || row < m_fixedRows;
            if (fixed) {
                // The image is kept for cells the grid shows whole; one larger than the grid's
                // client area is drawn directly, clipped to what is exposed, as its image would
                // hold pixels nobody sees (a cell of 20,000 pixels square took gigabytes).
                if (rect.width() <= columns.clientExtent && rect.height() <= rows.clientExtent)
                    painter.drawImage(rect.topLeft(), FixedCellImage(rect.size(), palette));
                else
                    DrawFixedCell(painter, rect, TColors::ToQColor(m_fixedColor), palette);
            } else if (CellHighlighted(cell)) {
                painter.fillRect(rect, TColors::ToQColor(TColors::clHighlight));
            }
            // The lines after the cell: to its right and below it, the corner included.
            const bool verticalLine = m_options.testFlag(fixed ? goFixedVertLine : goVertLine);
            const bool horizontalLine = m_options.testFlag(fixed ? goFixedHorzLine : goHorzLine);
            const QColor color = fixed ? fixedLineColor : lineColor;
            if (verticalLine && columns.lineWidth > 0)
                painter.fillRect(QRect(rect.right() + 1, rect.top(), columns.lineWidth, rect.height() + rows.lineWidth), color);
            if (horizontalLine && rows.lineWidth > 0)
                painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + columns.lineWidth, rows.lineWidth), color);
        }
    }

    if (ShowsFocusRectangle()) {
        const QRect rect = CellRect(m_current);
        if (!rect.isEmpty()) {
            QPen pen(palette.color(QPalette::WindowText));
            pen.setDashPattern({1, 1});
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
}

const QImage& TStringGrid::FixedCellImage(QSize size, const QPalette& palette) const
{
    if (m_fixedCell.size() != size || m_fixedCellPalette != palette.cacheKey() || m_fixedCellColor != m_fixedColor) {
        m_fixedCell = QImage(size, QImage::Format_RGB32);
        m_fixedCellPalette = palette.cacheKey();
        m_fixedCellColor = m_fixedColor;
        QPainter painter(&m_fixedCell);
        DrawFixedCell(painter, QRect(QPoint(0, 0), size), TColors::ToQColor(m_fixedColor), palette);
    }
    return m_fixedCell;
}

// --- Widget ------------------------------------------------------------------------------------

QWidget* TStringGrid::CreateWidget(QWidget* parentWidget)
{
    return new GridWidget(*this, parentWidget);
}

void TStringGrid::InitializeWidget()
{
    TControl::InitializeWidget();
    ScrollArea(Handle())->setFrameStyle(FrameStyleFor(m_borderStyle));
    // The scroll bars' extent may differ from the style's guess used before the widget existed.
    UpdateScrollBars();
}
