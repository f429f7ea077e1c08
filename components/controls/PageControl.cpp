#include "components/controls/PageControl.h"

#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/core/PaintSurface.h"
#include "components/controls/SlicedFrame.h"
#include "components/controls/CachedTabBar.h"
#include "components/controls/TabSheet.h"

#include <QPainter>
#include <QHashFunctions>
#include <QRegion>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

namespace {

// Border and tab row around the display area as the stored bounds were made (8 pixels of the
// width and 28 of the height), used until the widget exists and the style can tell.
struct Insets {
    int left{0};
    int top{0};
    int right{0};
    int bottom{0};
};
constexpr Insets DesignedDisplayInsets{4, 24, 4, 4};

// With the tabs on top the pages start this much further below the tab row.
constexpr int DisplayAreaTopOffset = 2;

bool IsWithin(const TControl* control, const TControl* container)
{
    for (; control; control = control->Parent())
        if (control == container)
            return true;
    return false;
}

TWinControl* FirstTabStop(const TWinControl& container)
{
    for (TWinControl* control : container.TabOrderList())
        if (control->IsTabStop())
            return control;
    return nullptr;
}

} // namespace

TPageControl::TPageControl(TComponent* owner) : TWinControl{owner}
{
    SetTabStop(true);
    SetBounds({0, 0, 289, 193});
}

TPageControl::~TPageControl()
{
    // The tab bar goes with our widget further down the destruction, when this object can no
    // longer take its signals.
    if (m_tabBar)
        m_tabBar->disconnect(this);
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

int TPageControl::IndexOfPage(const TTabSheet* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    SyncPages();
    if (page && page->PageControl() != this)
        throw Exception(QStringLiteral("%1 is not a page of %2").arg(page->Name(), Name()));
    ChangeActivePage(page);
}

int TPageControl::TabIndex() const
{
    if (!m_activePage || !m_activePage->TabVisible())
        return -1;
    int tabIndex = 0;
    for (const TTabSheet* page : m_pages) {
        if (page == m_activePage)
            return tabIndex;
        if (page->TabVisible())
            ++tabIndex;
    }
    return -1;
}

void TPageControl::SetTabIndex(int tabIndex)
{
    // A definition stores the tab index before the pages that it counts; they come later.
    if (Reading()) {
        m_storedTabIndex = tabIndex;
        return;
    }
    if (TTabSheet* page = PageAtTab(tabIndex))
        ChangeActivePage(page);
}

TTabSheet* TPageControl::FindNextPage(const TTabSheet* current, Direction direction) const
{
    // Without a current page the first step lands on the first (or the last) page.
    return NextInCycle(m_pages, current, direction, [](const TTabSheet& page) { return page.TabVisible(); });
}

void TPageControl::SelectNextPage(Direction direction, Qt::FocusReason reason)
{
    SyncPages();
    if (TTabSheet* page = FindNextPage(m_activePage, direction))
        ChangeActivePage(page, reason);
}

bool TPageControl::SwitchPage(Direction direction)
{
    SelectNextPage(direction, KeyboardFocusReason(direction));
    return true;
}

bool TPageControl::WantsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    // The arrows belong to the tab row: Left and Right choose the neighbouring tab, Up and Down
    // do nothing, as on the toolkit's own tab bar; none of them moves the focus away.
    const bool plainArrow = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    return plainArrow && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down);
}

layout::Rect TPageControl::LayoutArea() const
{
    if (!HandleAllocated() || !m_tabBar) {
        const Insets& insets = DesignedDisplayInsets;
        return {insets.left, insets.top, std::max(0, Width() - insets.left - insets.right), std::max(0, Height() - insets.top - insets.bottom)};
    }
    const QStyleOptionTabWidgetFrame option = FrameOption();
    QRect contents = Handle()->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, Handle());
    contents.setTop(contents.top() + DisplayAreaTopOffset);
    return {contents.left(), contents.top(), std::max(0, contents.width()), std::max(0, contents.height())};
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    // The page named by ActivePage wins; a stored tab index counts only without one.
    TTabSheet* page = m_activePage;
    if (!page)
        page = PageAtTab(m_storedTabIndex);
    if (!page)
        page = FindNextPage(nullptr, Direction::Forward);
    m_storedTabIndex = -1;

    // Pages joined hidden while the definition was read; now exactly one is shown.
    m_activePage = page;
    for (TTabSheet* other : m_pages)
        if (other != page)
            other->SetVisible(false);
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    TabsChanged();
}

void TPageControl::Paint(QPainter& painter) const
{
    QWidget* widget = Handle();
    if (!widget)
        return;
    const QColor background = TColors::ToQColor(Color());
    QStyleOptionTabWidgetFrame option = FrameOption();
    QStyle* style = widget->style();
    const QRect pane = style->subElementRect(QStyle::SE_TabWidgetTabPane, &option, widget);
    for (const QRect& rect : QRegion(widget->rect()) - pane)
        SlicedFrame::Fill(painter, rect, background);
    const qint64 key = qHashMulti(0, option.palette.cacheKey(), background.rgba(), quintptr(style), option.state.toInt(), option.lineWidth);
    m_frame.Paint(painter, pane, key, [&](QPainter& framePainter, const QRect& rect) {
        framePainter.fillRect(rect, background);
        option.rect = rect;
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &framePainter, widget);
    });
}

QWidget* TPageControl::CreateWidget(QWidget* parentWidget)
{
    // The frame and the background around it cover the whole control.
    auto* widget = new PaintSurface(parentWidget, [this](QPainter& painter, const QWidget&) { Paint(painter); }, PaintSurface::Coverage::EveryPixel);
    // The row of tabs takes the focus for the whole control.
    auto* tabBar = new CachedTabBar(widget);
    tabBar->setDocumentMode(false);
    // Each tab as wide as its caption; the frame we paint carries the base line.
    tabBar->setExpanding(false);
    tabBar->setDrawBase(false);
    tabBar->setElideMode(Qt::ElideNone);
    tabBar->setFocusPolicy(Qt::StrongFocus);
    connect(tabBar, &QTabBar::currentChanged, this, [this](int index) { Guarded([this, index] { TabBarCurrentChanged(index); }); });
    m_tabBar = tabBar;
    FillTabBar();
    return widget;
}

QWidget* TPageControl::FocusWidget() const
{
    return m_tabBar ? m_tabBar.data() : Handle();
}

void TPageControl::UpdateWidgetGeometry()
{
    TWinControl::UpdateWidgetGeometry();
    UpdateTabBarGeometry();
}

void TPageControl::FontChanged()
{
    TWinControl::FontChanged();
    // The tab row's height follows the font, and with it the display area.
    UpdateTabBarGeometry();
    Arrange();
}

void TPageControl::Arranged()
{
    TWinControl::Arranged();
    SyncPages();
}

void TPageControl::InsertPage(TTabSheet* page)
{
    if (IndexOfPage(page) >= 0)
        return;
    m_pages.push_back(page);
    // At run time the first page is shown as it arrives; while a definition is read the pages
    // wait hidden until it says which one is active.
    if (!m_activePage && !Reading() && page->TabVisible()) {
        ChangeActivePage(page);
    } else if (page != m_activePage) {
        page->SetVisible(false);
    }
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    const int index = IndexOfPage(page);
    if (index < 0)
        return;
    const bool wasActive = page == m_activePage;
    TTabSheet* next = wasActive ? FindNextPage(page, Direction::Forward) : nullptr;
    m_pages.erase(m_pages.begin() + index);
    if (IsDestroying())
        return;
    if (wasActive) {
        m_activePage = nullptr;
        ChangeActivePage(next == page ? nullptr : next);
    }
    TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index)
{
    const int from = IndexOfPage(page);
    if (from < 0)
        return;
    m_pages.erase(m_pages.begin() + from);
    const int to = std::clamp(index, 0, PageCount());
    m_pages.insert(m_pages.begin() + to, page);
    TabsChanged();
}

void TPageControl::PageTabChanged(TTabSheet*)
{
    TabsChanged();
}

void TPageControl::SyncPages()
{
    std::vector<TTabSheet*> departed;
    for (TTabSheet* page : m_pages)
        if (page->Parent() != this)
            departed.push_back(page);
    for (TTabSheet* page : departed)
        RemovePage(page);
}

void TPageControl::ChangeActivePage(TTabSheet* page, Qt::FocusReason reason)
{
    if (page == m_activePage)
        return;
    TTabSheet* old = m_activePage;
    TForm* form = ParentForm();
    const TWinControl* focused = form ? form->ActiveControl() : nullptr;
    const bool focusWasInOldPage = old && focused && IsWithin(focused, old);

    m_activePage = page;
    if (m_tabBar) {
        const QSignalBlocker blocker(m_tabBar.data());
        m_tabBar->setCurrentIndex(IndexOfPage(page));
    }
    if (page) {
        page->BringToFront();
        if (page->HandleAllocated())
            page->Handle()->raise();
        page->SetVisible(true);
    }
    // The focus moves before the old page is hidden; hiding it with the focus inside would let
    // Qt pass the focus to whatever widget comes next.
    if (focusWasInOldPage) {
        if (TWinControl* target = page ? FirstTabStop(*page) : nullptr)
            target->SetFocus(reason);
        else if (CanFocus())
            SetFocus(reason);
    }
    if (old)
        old->SetVisible(false);
    // The frame's gap follows the selected tab.
    Invalidate();
}

void TPageControl::TabBarCurrentChanged(int index)
{
    ChangeActivePage(Pages(index));
}

TTabSheet* TPageControl::PageAtTab(int tabIndex) const
{
    int visibleIndex = 0;
    for (TTabSheet* page : m_pages) {
        if (!page->TabVisible())
            continue;
        if (visibleIndex == tabIndex)
            return page;
        ++visibleIndex;
    }
    return nullptr;
}

bool TPageControl::Reading() const
{
    return Loading() || (Owner() && Owner()->Loading());
}

void TPageControl::FillTabBar()
{
    if (!m_tabBar)
        return;
    // Removing and adding tabs moves the current tab about; none of that is a choice of page.
    const QSignalBlocker blocker(m_tabBar.data());
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    // No image list: the tabs carry their sheets' captions only.
    for (const TTabSheet* page : m_pages) {
        const int index = m_tabBar->addTab(page->Caption());
        m_tabBar->setTabVisible(index, page->TabVisible());
    }
    m_tabBar->setCurrentIndex(IndexOfPage(m_activePage));
}

void TPageControl::TabsChanged()
{
    FillTabBar();
    UpdateTabBarGeometry();
    Invalidate();
    Arrange();
}

void TPageControl::UpdateTabBarGeometry()
{
    if (!m_tabBar || !HandleAllocated())
        return;
    const QStyleOptionTabWidgetFrame option = FrameOption();
    m_tabBar->setGeometry(Handle()->style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, Handle()));
}

QStyleOptionTabWidgetFrame TPageControl::FrameOption() const
{
    QWidget* widget = Handle();
    QStyleOptionTabWidgetFrame option;
    option.initFrom(widget);
    // The model's size, which the widget may not have taken yet while a pass is under way.
    option.rect = QRect(0, 0, Width(), Height());
    option.lineWidth = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    option.shape = QTabBar::RoundedNorth;
    QSize tabBarSize = m_tabBar->sizeHint();
    tabBarSize.setWidth(std::min(tabBarSize.width(), option.rect.width()));
    option.tabBarSize = tabBarSize;
    option.leftCornerWidgetSize = QSize(0, 0);
    option.rightCornerWidgetSize = QSize(0, 0);
    option.tabBarRect = m_tabBar->geometry();
    QRect selectedTab = m_tabBar->tabRect(m_tabBar->currentIndex());
    selectedTab.translate(option.tabBarRect.topLeft());
    option.selectedTabRect = selectedTab;
    return option;
}
