#include "components/controls/CachedTabBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include <cmath>

namespace {

// The image a paint goes into and where the widget lies in it, when the paint lands there pixel
// for pixel; null otherwise.
struct Target {
    QImage* image{nullptr};
    QRect rect;
};

Target PaintTarget(QWidget& widget)
{
    QPainter probe(&widget);
    auto* image = dynamic_cast<QImage*>(probe.paintEngine()->paintDevice());
    const QTransform transform = probe.deviceTransform();
    if (!image || transform.type() > QTransform::TxTranslate || image->devicePixelRatio() != 1.0 || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return {};
    const QRect rect(QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy())), widget.size());
    if (!image->rect().contains(rect))
        return {};
    return {image, rect};
}

} // namespace

CachedTabBar::CachedTabBar(QWidget* parent) : PressTracking<QTabBar>{parent} {}

bool CachedTabBar::Cacheable() const
{
    // The tab under the pointer, or pressed, is drawn highlighted, which no public state tells;
    // scroll buttons bring the torn edge of a cut tab; a moving tab is drawn with its offset. A
    // press holds a tab only while the buttons pressed on the row are down: a release that never
    // came (the mouse taken away) is over once no button is.
    const bool pressedHere = PressedHere();
    if (underMouse() || pressedHere || isMovable())
        return false;
    for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            return false;
    return true;
}

CachedTabBar::Look CachedTabBar::CurrentLook() const
{
    QStyleOption widgetOption;
    widgetOption.initFrom(this);
    Look look{size(),     style(),        font().key(), palette().cacheKey(), currentIndex(),    widgetOption.state,
              drawBase(), documentMode(), shape(),      elideMode(),          layoutDirection(), iconSize(), {}};
    const auto buttonSize = [](const QWidget* button) { return button ? button->size() : QSize(); };
    for (int index = 0; index < count(); ++index) {
        // tabRect() lays the tabs out first where they are due for it, as the paint itself would.
        look.tabs.push_back({tabRect(index), tabText(index), tabIcon(index).cacheKey(), tabTextColor(index),
                             isTabEnabled(index), isTabVisible(index), buttonSize(tabButton(index, LeftSide)),
                             buttonSize(tabButton(index, RightSide))});
    }
    return look;
}

void CachedTabBar::paintEvent(QPaintEvent* event)
{
    const Target target = Cacheable() ? PaintTarget(*this) : Target{};
    if (!target.image) {
        QTabBar::paintEvent(event);
        return;
    }
    // 1. What lies beneath, painted by the parent in this same pass, and how the tabs look.
    QImage beneath = target.image->copy(target.rect);
    Look look = CurrentLook();

    // 2. The same on both counts: the same pixels as last time.
    if (look == m_look && beneath == m_beneath) {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_painted);
        return;
    }

    // 3. Otherwise the toolkit paints, and a paint of the whole row is kept.
    QTabBar::paintEvent(event);
    if (!(QRegion(rect()) - event->region()).isEmpty())
        return;
    m_look = std::move(look);
    m_beneath = std::move(beneath);
    m_painted = target.image->copy(target.rect);
}
