#pragma once

#include "components/controls/Styles.h"
#include "components/core/WinControl.h"

#include <QPointer>

class QPainter;

// A container that groups other controls: its area filled with its colour, framed by up to two
// bevels with a border between them, and a caption in the middle when it has one. The children
// are arranged inside the bevels and the border.
class TPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(TStyles::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    // The width of the sunken edge of BorderStyle bsSingle, which lies outside the client area.
    static constexpr int SingleBorderWidth{2};

    Q_INVOKABLE explicit TPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The client area inset on every side by BorderWidth, and by BevelWidth for each bevel that
    // is not bvNone.
    layout::Rect LayoutArea() const override;
    // Inside the sunken edge of bsSingle; the children's coordinates start at its corner.
    QWidget* ClientWidget() const override;

    // Paints the client area: colour, bevels, caption.
    void Paint(QPainter& painter) const;
    // The outer widget shows only the sunken edge of bsSingle; everything else is the client's.
    void PaintBorder(QPainter& painter, const QWidget& surface) const;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidgetGeometry() override;

private:
    int EdgeWidth() const { return m_borderStyle == TStyles::bsSingle ? SingleBorderWidth : 0; }
    // The children's room changed: the client widget follows, then the children.
    void FrameChanged();

    QPointer<QWidget> m_clientWidget;
    TBevelCut m_bevelOuter{bvRaised};
    TBevelCut m_bevelInner{bvNone};
    int m_bevelWidth{1};
    int m_borderWidth{0};
    TBorderStyle m_borderStyle{TStyles::bsNone};
};
