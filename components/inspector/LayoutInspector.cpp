#include "components/inspector/LayoutInspector.h"

#include "components/controls/Splitter.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/inspector/InspectorOverlay.h"

#include <QEvent>
#include <QShortcut>

LayoutInspector& LayoutInspector::Attach(TForm& form)
{
    if (LayoutInspector* existing = Of(form))
        return *existing;
    return *new LayoutInspector(form);
}

LayoutInspector* LayoutInspector::Of(const TForm& form)
{
    return form.findChild<LayoutInspector*>(QString(), Qt::FindDirectChildrenOnly);
}

LayoutInspector::LayoutInspector(TForm& form) : QObject{&form}, m_form{form}
{
    if (form.HandleAllocated())
        WindowCreated();
    else
        connect(&form, &TForm::WindowCreated, this, &LayoutInspector::WindowCreated);
}

void LayoutInspector::WindowCreated()
{
    if (m_key || !m_form.Handle())
        return;
    // The key belongs to the window, whichever control has the focus; it never reaches one.
    m_key = new QShortcut(QKeySequence(Qt::Key_F12), m_form.Handle(), nullptr, nullptr, Qt::WindowShortcut);
    m_key->setAutoRepeat(false);
    connect(m_key, &QShortcut::activated, this, [this] { Guarded([this] { Toggle(); }); });
}

void LayoutInspector::SetOn(bool on)
{
    QWidget* window = m_form.Handle();
    if (on == m_on || (on && !window))
        return;
    m_on = on;
    if (!on) {
        Disconnect();
        if (m_overlay)
            m_overlay->hide();
        return;
    }
    if (!m_overlay)
        m_overlay = new InspectorOverlay(m_form, window);
    m_overlay->setGeometry(window->rect());
    m_overlay->ModelChanged();
    Connect();
    m_overlay->raise();
    m_overlay->show();
}

const InspectorScene* LayoutInspector::Scene() const
{
    return m_on && m_overlay ? &m_overlay->Scene() : nullptr;
}

InspectorOverlay* LayoutInspector::Overlay() const
{
    return m_overlay;
}

void LayoutInspector::Connect()
{
    connect(&m_form, &TForm::ContentsChanged, m_overlay, &InspectorOverlay::ModelChanged);
    for (TComponent* component : m_form.Components())
        if (auto* splitter = qobject_cast<TSplitter*>(component))
            connect(splitter, &TSplitter::DragChanged, m_overlay, &InspectorOverlay::ModelChanged);
    m_form.Handle()->installEventFilter(this);
}

void LayoutInspector::Disconnect()
{
    if (m_form.Handle())
        m_form.Handle()->removeEventFilter(this);
    disconnect(&m_form, &TForm::ContentsChanged, m_overlay, nullptr);
    for (TComponent* component : m_form.Components())
        if (auto* splitter = qobject_cast<TSplitter*>(component))
            disconnect(splitter, &TSplitter::DragChanged, m_overlay, nullptr);
}

bool LayoutInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form.Handle())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        Guarded([this] {
            m_overlay->setGeometry(m_form.Handle()->rect());
            m_overlay->ModelChanged();
        });
        break;
    case QEvent::Hide:
        // Shown again, the window starts without the overlay.
        Guarded([this] { SetOn(false); });
        break;
    default:
        break;
    }
    return false;
}
