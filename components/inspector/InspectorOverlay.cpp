#include "components/inspector/InspectorOverlay.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// The labels' face: the window's own, smaller.
QFont LabelFont(QFont font)
{
    font.setPixelSize(11);
    return font;
}

} // namespace

InspectorOverlay::InspectorOverlay(const TForm& form, QWidget* window) : QWidget{window}, m_form{form}
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(LabelFont(window->font()));
}

const InspectorScene& InspectorOverlay::Scene()
{
    EnsureFresh();
    return m_scene;
}

void InspectorOverlay::ModelChanged()
{
    m_stale = true;
    // A movement of the divider ends several passes; one scene and one repaint follow them all.
    if (m_refreshPosted)
        return;
    m_refreshPosted = true;
    QMetaObject::invokeMethod(this, [this] { Guarded([this] { Refresh(); }); }, Qt::QueuedConnection);
}

void InspectorOverlay::EnsureFresh()
{
    if (!m_stale)
        return;
    m_stale = false;
    m_unpainted += m_scene.Region();
    m_scene = InspectorScene::Of(m_form, rect(), font());
    m_unpainted += m_scene.Region();
}

void InspectorOverlay::Refresh()
{
    m_refreshPosted = false;
    EnsureFresh();
    if (m_unpainted.isEmpty())
        return;
    update(m_unpainted);
    m_unpainted = QRegion();
}

void InspectorOverlay::paintEvent(QPaintEvent* event)
{
    Guarded([this, event] {
        // Something under the overlay repainted itself after a change (the divider's container
        // does so at once): the overlay shows the scene of now there too.
        EnsureFresh();
        QPainter painter(this);
        painter.setClipRegion(event->region());
        m_scene.Paint(painter);
        m_unpainted -= event->region();
    });
}
