#include "components/controls/Splitter.h"

#include "layout/Axis.h"

#include "components/core/CancelModeEvent.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/PaintSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

class SplitterWidget : public PaintSurface {
public:
    SplitterWidget(TSplitter& splitter, QWidget* parent)
        : PaintSurface{parent, [&splitter](QPainter& painter, const QWidget&) { splitter.Paint(painter); }}, m_splitter{splitter}
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == CancelModeEvent::EventType()) {
            Guarded([this] { m_splitter.CancelMode(); });
            return true;
        }
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_splitter.MousePressed(*event); });
    }
    // A double-click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_splitter.MousePressed(*event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_splitter.MouseMoved(*event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Guarded([&] { m_splitter.MouseReleased(*event); });
    }

private:
    TSplitter& m_splitter;
};

// The bar of the line styles: inverts what lies under it, every pixel or every other one.
class InvertedLine : public QWidget {
public:
    InvertedLine(QWidget* parent, layout::ResizeStyle style) : QWidget{parent}, m_style{style}
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rect(), QBrush(Qt::white, m_style == layout::ResizeStyle::Pattern ? Qt::Dense4Pattern : Qt::SolidPattern));
    }

private:
    layout::ResizeStyle m_style;
};

layout::ResizeStyle ToLayout(TSplitter::TResizeStyle style)
{
    switch (style) {
    case TSplitter::rsNone: return layout::ResizeStyle::None;
    case TSplitter::rsLine: return layout::ResizeStyle::Line;
    case TSplitter::rsUpdate: return layout::ResizeStyle::Update;
    case TSplitter::rsPattern: return layout::ResizeStyle::Pattern;
    }
    return layout::ResizeStyle::Pattern;
}

} // namespace

TSplitter::TSplitter(TComponent* owner) : TControl{owner, layout::WindowKind::Windowless}, m_drag{*this, *this}
{
    SetAlign(layout::Align::Left);
    SetCursor(crHSplit);
    SetBounds({0, 0, 3, 100});
}

TSplitter::~TSplitter()
{
    StopWatching();
    delete m_line.data();
}

TSplitter::TResizeStyle TSplitter::ResizeStyle() const
{
    switch (m_drag.Style()) {
    case layout::ResizeStyle::None: return rsNone;
    case layout::ResizeStyle::Line: return rsLine;
    case layout::ResizeStyle::Update: return rsUpdate;
    case layout::ResizeStyle::Pattern: return rsPattern;
    }
    return rsPattern;
}

void TSplitter::SetResizeStyle(TResizeStyle style)
{
    m_drag.SetStyle(ToLayout(style));
}

void TSplitter::SetBeveled(bool beveled)
{
    m_beveled = beveled;
    Invalidate();
}

QWidget* TSplitter::CreateWidget(QWidget* parentWidget)
{
    return new SplitterWidget(*this, parentWidget);
}

void TSplitter::ArrangementRequested()
{
    // A split pointer always points along the way the bar moves.
    if (Cursor() == crVSplit || Cursor() == crHSplit) {
        const layout::Align align = GetAlign();
        SetCursor(layout::StackAxis(align) == layout::Axis::Vertical ? crVSplit : crHSplit);
    }
}

layout::Point TSplitter::PointFromGlobal(const QPointF& global) const
{
    // The bar moves during a live drag; positions are taken where it stands now.
    const QPoint local = Handle()->mapFromGlobal(global.toPoint());
    return {local.x(), local.y()};
}

void TSplitter::MousePressed(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    if (!m_drag.Press(PointFromGlobal(event.globalPosition())))
        return;
    // The container holds the mouse until the button goes up, wherever the pointer goes, and
    // the split pointer stays with it.
    Handle()->grabMouse(Handle()->cursor());
    WatchActiveControl();
    emit DragChanged();
}

void TSplitter::MouseMoved(const QMouseEvent& event)
{
    if (!event.buttons().testFlag(Qt::LeftButton) || !m_drag.Dragging())
        return;
    m_drag.Move(PointFromGlobal(event.globalPosition()));
    emit DragChanged();
}

void TSplitter::MouseReleased(const QMouseEvent& event)
{
    if (m_drag.Dragging()) {
        m_drag.Release();
        DragEnded();
    }
    if (event.buttons() == Qt::NoButton && QWidget::mouseGrabber() == Handle())
        Handle()->releaseMouse();
}

void TSplitter::CancelMode()
{
    if (m_drag.Dragging()) {
        m_drag.Release();
        DragEnded();
    }
    if (QWidget::mouseGrabber() == Handle())
        Handle()->releaseMouse();
}

void TSplitter::DragEnded()
{
    StopWatching();
    emit DragChanged();
}

void TSplitter::WatchActiveControl()
{
    StopWatching();
    TForm* form = ParentForm();
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    if (!active || !active->Handle())
        return;
    m_watched = active->Handle();
    m_watched->installEventFilter(this);
}

void TSplitter::StopWatching()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = nullptr;
}

bool TSplitter::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the watched control ends the drag; the control still handles the key as usual.
    if (watched == m_watched && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_drag.Dragging()) {
        Guarded([this] {
            m_drag.Escape();
            DragEnded();
        });
    }
    return false;
}

void TSplitter::DragTo(int extent)
{
    m_drag.DragTo(extent);
    emit DragChanged();
}

void TSplitter::Moved()
{
    // The drag tells this after each size it applies, and once more as it stops.
    if (m_drag.Dragging())
        emit SizeApplied();
}

void TSplitter::RepaintContainer()
{
    // Only what moved: the bar where it was painted last and where it is now. The controls whose
    // bounds changed are already marked for painting by their widgets, and Qt paints all of it
    // together now.
    TWinControl* container = Parent();
    QWidget* surface = container ? container->ClientWidget() : nullptr;
    if (!surface)
        return;
    const QRect bar(Left(), Top(), Width(), Height());
    QRegion moved(bar);
    if (m_paintedBar.isValid() && m_paintedBar != bar)
        moved += m_paintedBar;
    m_paintedBar = bar;
    surface->repaint(moved);
}

void TSplitter::InvertLine(const layout::Rect& bar, layout::ResizeStyle style)
{
    // Drawing the same bar again erases it.
    if (m_line && m_line->geometry() == QRect(bar.left, bar.top, bar.width, bar.height)) {
        delete m_line.data();
        return;
    }
    delete m_line.data();
    if (!Parent() || !Parent()->ClientWidget())
        return;
    m_line = new InvertedLine(Parent()->ClientWidget(), style);
    m_line->setGeometry(bar.left, bar.top, bar.width, bar.height);
    m_line->raise();
    m_line->show();
    m_line->repaint();
}

void TSplitter::Paint(QPainter& painter)
{
    const QRect area(0, 0, Width(), Height());
    painter.fillRect(area, TColors::ToQColor(Color()));
    if (m_beveled) {
        const bool across = layout::StackAxis(GetAlign()) == layout::Axis::Vertical;
        painter.setPen(TColors::ToQColor(TColors::clBtnHighlight));
        painter.drawLine(area.topLeft(), across ? area.topRight() : area.bottomLeft());
        painter.setPen(TColors::ToQColor(TColors::clBtnShadow));
        painter.drawLine(area.bottomRight(), across ? area.bottomLeft() : area.topRight());
    }
    m_onPaint(this);
}
