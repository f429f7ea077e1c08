/*
 * Keeps a sheet's link to its page control in step with its container and passes tab changes on. A
 * change of container arrives through ArrangementRequested; FollowContainer then leaves the old
 * page control and joins the new one. While m_pageControl is null, caption and visibility changes
 * stay with the sheet.
 */
#include "components/controls/TabSheet.h"

#include "components/core/PaintSurface.h"
#include "components/controls/PageControl.h"

#include <QPainter>

TTabSheet::TTabSheet(TComponent* owner) : TWinControl{owner}
{
    // A page is shown only when its page control makes it the active one.
    SetVisible(false);
    SetAlign(layout::Align::Client);
}

TTabSheet::~TTabSheet()
{
    // The QPointer is null here if the page control was destroyed first.
    if (m_pageControl)
        m_pageControl->RemovePage(this);
}

void TTabSheet::SetTabVisible(bool tabVisible)
{
    if (tabVisible == m_tabVisible)
        return;
    m_tabVisible = tabVisible;
    if (m_pageControl)
        m_pageControl->PageTabChanged(this);
}

int TTabSheet::PageIndex() const
{
    return m_pageControl ? m_pageControl->IndexOfPage(this) : -1;
}

void TTabSheet::SetPageIndex(int pageIndex)
{
    if (m_pageControl)
        m_pageControl->MovePage(this, pageIndex);
}

QWidget* TTabSheet::CreateWidget(QWidget* parentWidget)
{
    return new PaintSurface(
        parentWidget, [this](QPainter& painter, const QWidget& surface) { painter.fillRect(surface.rect(), TColors::ToQColor(Color())); },
        PaintSurface::Coverage::EveryPixel);
}

void TTabSheet::CaptionChanged()
{
    if (m_pageControl)
        m_pageControl->PageTabChanged(this);
}

void TTabSheet::ArrangementRequested()
{
    FollowContainer();
}

void TTabSheet::FollowContainer()
{
    auto* container = qobject_cast<TPageControl*>(Parent());
    if (container == m_pageControl)
        return;
    if (m_pageControl)
        m_pageControl->RemovePage(this);
    // Set before InsertPage, so that a nested FollowContainer finds the container unchanged and
    // returns.
    m_pageControl = container;
    if (container)
        container->InsertPage(this);
}
