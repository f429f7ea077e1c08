#pragma once

#include "components/controls/SlicedFrame.h"
#include "components/core/WinControl.h"

#include <QPointer>
#include <QStyleOptionTabWidgetFrame>

#include <vector>

class QPainter;
class QTabBar;
class TTabSheet;
Q_MOC_INCLUDE("components/controls/TabSheet.h")

// A row of tabs over a framed display area holding one page (a TTabSheet) per tab. Only the
// active page is visible; the others keep their content and state while hidden. The row of tabs
// is the control's focus: it is a tab stop, a click on a tab puts the focus there, and the arrows
// on it act as on the tab row itself: Left and Right choose the neighbouring tab, Up and Down
// nothing.
//
// The sheets' widgets are children of this control's widget, placed by our arrangement in the
// display area; the tab bar is only a view of the pages.
class TPageControl : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TTabSheet* ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
    Q_PROPERTY(TTabStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(TTabPosition TabPosition READ TabPosition WRITE SetTabPosition)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(bool HotTrack READ HotTrack WRITE SetHotTrack)

public:
    enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
    Q_ENUM(TTabStyle)
    enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
    Q_ENUM(TTabPosition)

    Q_INVOKABLE explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    // Pages in page order, the order in which the sheets joined.
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TTabSheet* Pages(int index) const;
    int IndexOfPage(const TTabSheet* page) const;

    TTabSheet* ActivePage() const { return m_activePage; }
    // Shows the page, hides the one shown before and selects its tab. A page of another control
    // is refused with an Exception.
    void SetActivePage(TTabSheet* page);
    // The active page's place among the visible tabs; -1 without one.
    int TabIndex() const;
    void SetTabIndex(int tabIndex);

    // The page after (or before) the given one among the pages whose tab is visible, going round;
    // null when there is none.
    TTabSheet* FindNextPage(const TTabSheet* current, Direction direction) const;
    // Shows the next (or previous) page with a visible tab, going round. A focus inside the page
    // left moves with the reason given (see ChangeActivePage).
    void SelectNextPage(Direction direction, Qt::FocusReason reason = Qt::OtherFocusReason);

    // FIXME(only top tabs in one row are drawn): the other styles and positions and MultiLine
    // are kept for the definitions but change nothing on screen.
    TTabStyle Style() const { return m_style; }
    void SetStyle(TTabStyle style) { m_style = style; }
    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition position) { m_tabPosition = position; }
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool multiLine) { m_multiLine = multiLine; }
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool hotTrack) { m_hotTrack = hotTrack; }

    bool SwitchPage(Direction direction) override;
    bool WantsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    // The display area: inside the border and below the row of tabs as the style lays them out,
    // with its top 2 pixels lower still.
    layout::Rect LayoutArea() const override;
    void Loaded() override;

    // Paints the frame around the display area; the tabs paint themselves.
    void Paint(QPainter& painter) const;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    QWidget* FocusWidget() const override;
    void UpdateWidgetGeometry() override;
    void FontChanged() override;
    void Arranged() override;

private:
    friend class TTabSheet;
    // The sheets report joining, leaving and changes of what their tab shows.
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void PageTabChanged(TTabSheet* page);
    // Drops pages that have been given another container behind the sheets' backs.
    void SyncPages();

    // Shows the page; a focus inside the page it hides moves into the new one (or onto the row of
    // tabs) for the reason given: by keyboard (Ctrl+Tab) the style shows where it went.
    void ChangeActivePage(TTabSheet* page, Qt::FocusReason reason = Qt::OtherFocusReason);
    // The page whose tab is at that place among the visible tabs; null if none is.
    TTabSheet* PageAtTab(int tabIndex) const;
    void TabBarCurrentChanged(int index);
    bool Reading() const;
    // One tab per page, in page order, hidden where the page's tab is.
    void FillTabBar();
    // Rebuilds the tabs from the pages, then arranges for the display area that results.
    void TabsChanged();
    void UpdateTabBarGeometry();
    QStyleOptionTabWidgetFrame FrameOption() const;

    std::vector<TTabSheet*> m_pages;
    QPointer<TTabSheet> m_activePage;
    QPointer<QTabBar> m_tabBar;
    mutable SlicedFrame m_frame;
    int m_storedTabIndex{-1};
    TTabStyle m_style{tsTabs};
    TTabPosition m_tabPosition{tpTop};
    bool m_multiLine{false};
    bool m_hotTrack{false};
};
