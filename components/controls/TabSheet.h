#pragma once

#include "components/core/WinControl.h"

#include <QPointer>

class TPageControl;

// One page of a page control. It fills the page control's display area and is visible only while
// it is the active page; hidden pages are still arranged, so a page already has its size when its
// tab is chosen. The sheet joins the page control that becomes its container, in the order the
// sheets are attached, and its caption is the text of its tab.
class TTabSheet : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
    // What a definition leaves out (StoredSettings reads it): the page control places and shows
    // its sheets, and the sheet takes its page from its place among them.
    Q_CLASSINFO("NeverStored", "Left,Top,Width,Height,Visible,TabOrder,PageIndex")

public:
    Q_INVOKABLE explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    // The page control this sheet is a page of; null while its container is anything else.
    TPageControl* PageControl() const { return m_pageControl; }

    // Kept for the tab; without an image list no tab shows an image.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int imageIndex) { m_imageIndex = imageIndex; }
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool tabVisible);
    // The place among the page control's pages; -1 without a page control.
    int PageIndex() const;
    void SetPageIndex(int pageIndex);

    bool ArrangedWhileHidden() const override { return true; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void CaptionChanged() override;
    // Every change of container ends in a request for an arrangement; that is where the sheet
    // notices that it has joined or left a page control.
    void ArrangementRequested() override;

private:
    void FollowContainer();

    QPointer<TPageControl> m_pageControl;
    int m_imageIndex{0};
    bool m_tabVisible{true};
};
