#pragma once

#include "components/core/Control.h"
#include "components/core/Events.h"
#include "layout/SplitterDrag.h"

#include <QPointer>
#include <QRect>

#include <optional>

class QMouseEvent;

// The divider: a windowless bar that the user drags to resize the control next to it. The drag
// itself is the layout's state machine; this class turns Qt's mouse and key events into its calls,
// holds the mouse while the left button is down and shows the split pointer.
class TSplitter : public TControl, private layout::SplitterHost {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ AlignValue WRITE SetAlignValue)
    Q_PROPERTY(TResizeStyle ResizeStyle READ ResizeStyle WRITE SetResizeStyle)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(bool AutoSnap READ AutoSnap WRITE SetAutoSnap)
    Q_PROPERTY(bool Beveled READ Beveled WRITE SetBeveled)
    Q_PROPERTY(TNotifyEvent OnPaint READ OnPaint WRITE SetOnPaint)

public:
    enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
    Q_ENUM(TResizeStyle)

    Q_INVOKABLE explicit TSplitter(TComponent* owner);
    ~TSplitter() override;

    TResizeStyle ResizeStyle() const;
    void SetResizeStyle(TResizeStyle style);
    int MinSize() const { return m_drag.MinSize(); }
    void SetMinSize(int minSize) { m_drag.SetMinSize(minSize); }
    bool AutoSnap() const { return m_drag.AutoSnap(); }
    void SetAutoSnap(bool autoSnap) { m_drag.SetAutoSnap(autoSnap); }
    bool Beveled() const { return m_beveled; }
    void SetBeveled(bool beveled);
    TNotifyEvent OnPaint() const { return m_onPaint; }
    void SetOnPaint(const TNotifyEvent& handler) { m_onPaint = handler; }

    const layout::SplitterDrag& Drag() const { return m_drag; }
    // The height (or width) of the control the bar resizes, and how far a drag could take it.
    std::optional<layout::DragRange> Range() const { return m_drag.Range(); }
    // Gives the resized control this extent as a whole drag by hand would: within the limits,
    // snapping, and arranged at once.
    void DragTo(int extent);

    // Qt's input, in the bar widget's terms.
    void MousePressed(const QMouseEvent& event);
    void MouseMoved(const QMouseEvent& event);
    void MouseReleased(const QMouseEvent& event);
    // Another party took the mouse away: the drag ends as on a release.
    void CancelMode();
    // Paints the bar, then raises OnPaint; exceptions go to the caller's guard.
    void Paint(QPainter& painter);

signals:
    // After each press, movement, release or Esc that a drag handled, once its sizes are applied:
    // for whoever shows the drag as it goes.
    void DragChanged();
    // A drag gave the resized control a new size: for whoever tells of the size.
    void SizeApplied();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ArrangementRequested() override;

private:
    // layout::SplitterHost
    void Moved() override;
    void RepaintContainer() override;
    void InvertLine(const layout::Rect& bar, layout::ResizeStyle style) override;

    layout::Point PointFromGlobal(const QPointF& global) const;
    void WatchActiveControl();
    void StopWatching();
    // Lets go of the watched control and tells that the drag is over.
    void DragEnded();

    layout::SplitterDrag m_drag;
    bool m_beveled{false};
    TNotifyEvent m_onPaint;
    // The form's active control at the press: Esc there ends the drag.
    QPointer<QWidget> m_watched;
    // The inverted bar of the line styles, drawn over the container.
    QPointer<QWidget> m_line;
    // Where the bar was when its container was last repainted for a drag, in the container's
    // client coordinates.
    QRect m_paintedBar;
};
