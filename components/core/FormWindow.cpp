#include "components/core/FormWindow.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/WindowSystem.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

FormWindow::FormWindow(TForm& form, Qt::WindowFlags flags) : QWidget{nullptr, flags}, m_form{form}
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The paint below covers every pixel in the form's colour; the toolkit's own fill of the
    // window's background before it would only be painted over.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool FormWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        Guarded([this] { m_form.WindowStateChanged(); });
        break;
    case QEvent::WindowActivate:
        Guarded([this] { m_form.Activated(); });
        break;
    case QEvent::Show:
        // Sent before the window is mapped; a spontaneous one reports a window already mapped
        // again by the window system (restored from its icon).
        if (!event->spontaneous())
            Guarded([this] { m_form.AboutToMap(); });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWindow::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        // Whatever the window has to paint itself, it paints before its controls.
        WindowSystem::Current().BeforeWindowPaint(*this);
        QPainter painter(this);
        painter.fillRect(rect(), TColors::ToQColor(m_form.Color()));
    });
    if (!m_form.m_frame.Known()) {
        // Resizing from inside a paint event is not allowed; right after it is.
        QTimer::singleShot(0, this, [this] { Guarded([this] { m_form.LearnFrame(); }); });
    }
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides: the main form ends the program, any other only hides.
    event->ignore();
    Guarded([this] { m_form.Close(); });
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Guarded([this] { m_form.WindowGeometryChanged(); });
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    Guarded([this] { WindowSystem::Current().WindowResized(*this); });
    QWidget::resizeEvent(event);
    Guarded([this] { m_form.WindowGeometryChanged(); });
}
