#include "components/inspector/InspectorOverlay.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr qsizetype MaximumLabelImages = 256;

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

void InspectorOverlay::SetStep(int step)
{
    if (step == m_view.step)
        return;
    m_view.step = step;
    ModelChanged();
}

void InspectorOverlay::PointerMoved(std::optional<QPoint> pointer)
{
    const InspectorScene& scene = Scene();
    const auto reaches = [&](const QRect& rect) { return pointer && rect.contains(*pointer); };
    const InspectorScene::Label* readout = scene.FindLabel(InspectorScene::Subject::PointerReadout);
    const QString before = m_view.pointer ? scene.ControlAt(*m_view.pointer) : QString();
    const QString now = pointer ? scene.ControlAt(*pointer) : QString();
    const bool moves = now != before || (readout && reaches(readout->rect)) || reaches(scene.Key().rect);
    if (!moves)
        return;
    m_view.pointer = pointer;
    ModelChanged();
}

void InspectorOverlay::DragChanged(bool dragging)
{
    if (!dragging)
        m_view.dragStartClient.reset();
    else if (!m_view.dragStartClient)
        m_view.dragStartClient = QSize(m_form.ClientWidth(), m_form.ClientHeight());
    ModelChanged();
}

void InspectorOverlay::EnsureFresh()
{
    if (!m_stale)
        return;
    m_stale = false;
    InspectorScene scene = InspectorScene::Of(m_form, rect(), font(), m_view);
    // Only what moved or changed needs painting again; a movement often changes a few labels.
    m_unpainted += InspectorScene::Difference(m_scene, scene);
    m_scene = std::move(scene);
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

const QPixmap& InspectorOverlay::LabelImage(const InspectorScene::Label& label)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(label.text).arg(label.step).arg(label.rect.width()).arg(label.colour.rgba());
    if (const auto found = m_labelImages.constFind(key); found != m_labelImages.cend())
        return *found;
    // Sizes and numbers change during a drag; old images are dropped now and then.
    if (m_labelImages.size() > MaximumLabelImages)
        m_labelImages.clear();
    const qreal ratio = devicePixelRatioF();
    QPixmap image(label.rect.size() * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    InspectorScene::PaintLabel(painter, label, QPoint(0, 0));
    return *m_labelImages.insert(key, image);
}

void InspectorOverlay::paintEvent(QPaintEvent* event)
{
    Guarded([this, event] {
        // Something under the overlay repainted itself after a change (the divider's container
        // does so at once): the overlay shows the scene of now there too.
        EnsureFresh();
        QPainter painter(this);
        painter.setClipRegion(event->region());
        const QRect within = event->region().boundingRect();
        m_scene.PaintMarks(painter, within);
        for (const InspectorScene::Label& label : m_scene.Labels())
            if (label.rect.intersects(within))
                painter.drawPixmap(label.rect.topLeft(), LabelImage(label));
        m_unpainted -= event->region();
    });
}
