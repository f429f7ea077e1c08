#include "components/StringGrid.h"

#include "components/Exception.h"
#include "components/Form.h"
#include "components/Guard.h"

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

constexpr int WheelNotch = 120;

class GridWidget : public QAbstractScrollArea {
public:
    GridWidget(TStringGrid& grid, QWidget* parent) : QAbstractScrollArea{parent}, m_grid{grid}
    {
        setFocusPolicy(Qt::StrongFocus);
        // Every pixel of the viewport is painted by the grid.
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // The look of the current cell follows the form's active control, which changes with the
        // focus anywhere in the window, not only with this grid's own focus.
        m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { viewport()->update(); });
    }

    ~GridWidget() override { disconnect(m_focusConnection); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Guarded([this] {
            QPainter painter(viewport());
            m_grid.Paint(painter);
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

} // namespace

// One direction of the grid: the columns across or the rows down. Every cell of a direction has
// the same extent and is followed by a line; the fixed cells are always in view at the start, the
// others from `first` on.
struct TStringGrid::Axis {
    int count{0};
    int fixedCount{0};
    int cellExtent{0};
    int lineWidth{0};
    int first{0};
    int clientExtent{0};

    int Pitch() const { return cellExtent + lineWidth; }
    int FixedExtent() const { return fixedCount * Pitch(); }
    // All cells with their lines, except that the line after the last one may be cut off.
    int FullExtent() const { return std::max(0, count * Pitch() - lineWidth); }

    std::optional<int> Start(int index) const
    {
        if (index < 0 || index >= count)
            return std::nullopt;
        if (index < fixedCount)
            return index * Pitch();
        if (index < first)
            return std::nullopt;
        return FixedExtent() + (index - first) * Pitch();
    }

    std::optional<int> IndexAt(int pixel) const
    {
        if (pixel < 0 || Pitch() <= 0)
            return std::nullopt;
        const int index = pixel < FixedExtent() ? pixel / Pitch() : first + (pixel - FixedExtent()) / Pitch();
        if (index >= count)
            return std::nullopt;
        return index;
    }

    // The last cell from `first` on that is whole in view; `first` itself even when it is not.
    int LastFullyVisible() const
    {
        int last = first;
        for (int index = first + 1; index < count; ++index) {
            if (*Start(index) + cellExtent > clientExtent)
                break;
            last = index;
        }
        return last;
    }

    int PageSize() const { return LastFullyVisible() - first + 1; }

    // The furthest the view may be scrolled: the smallest `first` from which the last cell is
    // whole in view. Any further would hide cells while there is room for them.
    int LastFirst() const
    {
        const int room = clientExtent - FixedExtent();
        int index = count - 1;
        int used = cellExtent;
        while (index > fixedCount && used + Pitch() <= room) {
            --index;
            used += Pitch();
        }
        return std::max(index, fixedCount);
    }
};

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
    if (count < 0 || count >= m_colCount)
        throw Exception(QStringLiteral("FixedCols must be from 0 to %1, one less than ColCount").arg(m_colCount - 1));
    m_fixedCols = count;
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetFixedRows(int count)
{
    if (count < 0 || count >= m_rowCount)
        throw Exception(QStringLiteral("FixedRows must be from 0 to %1, one less than RowCount").arg(m_rowCount - 1));
    m_fixedRows = count;
    ClampCells();
    UpdateScrollBars();
}

void TStringGrid::SetDefaultColWidth(int width)
{
    if (width < 0)
        throw Exception(QStringLiteral("DefaultColWidth cannot be negative"));
    m_defaultColWidth = width;
    UpdateScrollBars();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    if (height < 0)
        throw Exception(QStringLiteral("DefaultRowHeight cannot be negative"));
    m_defaultRowHeight = height;
    UpdateScrollBars();
}

void TStringGrid::SetGridLineWidth(int width)
{
    if (width < 0)
        throw Exception(QStringLiteral("GridLineWidth cannot be negative"));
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
        ScrollArea(Handle())->setFrameStyle(style == bsSingle ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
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

void TStringGrid::ClampCells()
{
    const auto clampCell = [this](Cell cell) {
        return Cell{std::clamp(cell.column, m_fixedCols, m_colCount - 1), std::clamp(cell.row, m_fixedRows, m_rowCount - 1)};
    };
    const Cell current = m_current;
    const Cell anchor = m_anchor;
    m_current = clampCell(m_current);
    m_anchor = clampCell(m_anchor);
    m_leftColumn = std::clamp(m_leftColumn, m_fixedCols, m_colCount - 1);
    m_topRow = std::clamp(m_topRow, m_fixedRows, m_rowCount - 1);
    if (m_current != current || m_anchor != anchor)
        emit SelectionChanged();
}

// --- Geometry ----------------------------------------------------------------------------------

TStringGrid::Axis TStringGrid::Columns() const
{
    const bool lines = m_options.testAnyFlags(goFixedVertLine | goVertLine);
    return {m_colCount, m_fixedCols, m_defaultColWidth, lines ? m_gridLineWidth : 0, m_leftColumn, ClientSize().width};
}

TStringGrid::Axis TStringGrid::Rows() const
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

TStringGrid::ScrollBarsNeeded TStringGrid::NeededScrollBars(layout::Size clientInsideBorder, int scrollBarExtent) const
{
    const bool horizontalAllowed = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    const bool verticalAllowed = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    const int widthNeeded = Columns().FullExtent();
    const int heightNeeded = Rows().FullExtent();
    // A bar takes room across, which may call for the other bar in turn. Starting without bars
    // and adding what the room left calls for settles on the fewest bars that suit.
    ScrollBarsNeeded needed;
    for (;;) {
        ScrollBarsNeeded next;
        next.vertical = verticalAllowed && clientInsideBorder.height - (needed.horizontal ? scrollBarExtent : 0) < heightNeeded;
        next.horizontal = horizontalAllowed && clientInsideBorder.width - (needed.vertical ? scrollBarExtent : 0) < widthNeeded;
        if (next == needed)
            return needed;
        needed = next;
    }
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
    const Axis columns = Columns();
    const Axis rows = Rows();
    const std::optional<int> left = columns.Start(cell.column);
    const std::optional<int> top = rows.Start(cell.row);
    if (!left || !top)
        return {};
    return {*left, *top, columns.cellExtent, rows.cellExtent};
}

// --- Scrolling ---------------------------------------------------------------------------------

void TStringGrid::BoundsChanged(const layout::Rect& oldBounds)
{
    TControl::BoundsChanged(oldBounds);
    UpdateScrollBars();
}

void TStringGrid::UpdateScrollBars()
{
    m_shownScrollBars = NeededScrollBars(ClientSizeInsideBorder(), ScrollBarExtent());
    // Scrolled-away rows and columns come back as soon as there is room for them.
    m_topRow = std::clamp(m_topRow, m_fixedRows, Rows().LastFirst());
    m_leftColumn = std::clamp(m_leftColumn, m_fixedCols, Columns().LastFirst());
    PushScrollBarsToWidget();
    Redraw();
}

void TStringGrid::PushScrollBarsToWidget()
{
    if (!HandleAllocated())
        return;
    QAbstractScrollArea* area = ScrollArea(Handle());
    area->setVerticalScrollBarPolicy(m_shownScrollBars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(m_shownScrollBars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const auto push = [this](QScrollBar* bar, const Axis& axis) {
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
    if (cell.row < m_topRow)
        m_topRow = cell.row;
    while (m_topRow < cell.row && cell.row > Rows().LastFullyVisible())
        ++m_topRow;
    if (cell.column < m_leftColumn)
        m_leftColumn = cell.column;
    while (m_leftColumn < cell.column && cell.column > Columns().LastFullyVisible())
        ++m_leftColumn;
}

void TStringGrid::ScrolledTo(int topRow, int leftColumn)
{
    m_topRow = std::clamp(topRow, m_fixedRows, Rows().LastFirst());
    m_leftColumn = std::clamp(leftColumn, m_fixedCols, Columns().LastFirst());
    Redraw();
}

// --- Input -------------------------------------------------------------------------------------

void TStringGrid::MoveCurrent(Cell target, SelectionMode mode)
{
    target = {std::clamp(target.column, m_fixedCols, m_colCount - 1), std::clamp(target.row, m_fixedRows, m_rowCount - 1)};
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
        const Axis rows = Rows();
        if (control) {
            target.row = key == Qt::Key_PageUp ? rows.first : rows.LastFullyVisible();
            break;
        }
        // The view turns by a page along with the current cell.
        const int page = key == Qt::Key_PageUp ? -rows.PageSize() : rows.PageSize();
        target.row += page;
        m_topRow = std::clamp(m_topRow + page, m_fixedRows, rows.LastFirst());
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
    // Beyond an edge of the non-fixed area the range reaches one cell past the view, so that each
    // movement out there scrolls one more row or column in.
    const auto along = [](const Axis& axis, int pixel) {
        if (pixel < axis.FixedExtent())
            return axis.first - 1;
        if (pixel >= axis.clientExtent)
            return axis.LastFullyVisible() + 1;
        return axis.IndexAt(pixel).value_or(axis.count - 1);
    };
    MoveCurrent({along(Columns(), point.x()), along(Rows(), point.y())}, SelectionMode::Extend);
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

void TStringGrid::Paint(QPainter& painter) const
{
    const QPalette palette = QApplication::palette();
    const layout::Size client = ClientSize();
    const QRect area(0, 0, client.width, client.height);
    painter.fillRect(area, TColors::ToQColor(Color()));
    painter.setClipRect(area);

    const Axis columns = Columns();
    const Axis rows = Rows();
    const QColor fixedLineColor = palette.color(QPalette::Shadow);
    const QColor lineColor = palette.color(QPalette::Mid);
    // The start of every row or column in view, fixed ones first.
    const auto inView = [](const Axis& axis) {
        std::vector<std::pair<int, int>> starts;
        for (int index = 0; index < axis.count; ++index) {
            const std::optional<int> start = axis.Start(index);
            if (start && *start < axis.clientExtent)
                starts.emplace_back(index, *start);
        }
        return starts;
    };
    const auto columnsInView = inView(columns);
    const auto rowsInView = inView(rows);

    for (const auto& [row, top] : rowsInView) {
        for (const auto& [column, left] : columnsInView) {
            const Cell cell{column, row};
            const QRect rect(left, top, columns.cellExtent, rows.cellExtent);
            const bool fixed = column < m_fixedCols || row < m_fixedRows;
            if (fixed) {
                painter.fillRect(rect, TColors::ToQColor(m_fixedColor));
                qDrawShadePanel(&painter, rect, palette, /*sunken*/ false, 1);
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

// --- Widget ------------------------------------------------------------------------------------

QWidget* TStringGrid::CreateWidget(QWidget* parentWidget)
{
    return new GridWidget(*this, parentWidget);
}

void TStringGrid::InitializeWidget()
{
    TControl::InitializeWidget();
    ScrollArea(Handle())->setFrameStyle(m_borderStyle == bsSingle ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    // The scroll bars' extent may differ from the style's guess used before the widget existed.
    UpdateScrollBars();
}
