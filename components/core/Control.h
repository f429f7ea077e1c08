#pragma once

#include "components/core/Colors.h"
#include "components/core/Component.h"
#include "components/core/Font.h"
#include "components/core/SizeConstraints.h"
#include "layout/LayoutNode.h"

#include <QPointer>
#include <QWidget>

class TWinControl;
class TForm;

// A visible control: the layout model (bounds, Align, Visible, Constraints) published as
// properties, plus the Qt widget that shows it. The model is the truth: the control pushes its
// bounds and state to the widget, never the other way round.
//
// A windowless control (a label, a divider) has a light widget of its own for painting and the
// mouse, but it stays windowless where it counts: it comes first in the child order, below every
// windowed sibling, and never takes the focus.
class TControl : public TComponent, public layout::LayoutNode {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TAlign Align READ AlignValue WRITE SetAlignValue)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TColors::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(TCursor Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(TSizeConstraints* Constraints READ ConstraintsObject)

public:
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
    Q_ENUM(TAlign)
    enum TCursor {
        crDefault = 0,
        crArrow = -2,
        crCross = -3,
        crIBeam = -4,
        crSizeNS = -7,
        crSizeWE = -9,
        crHSplit = -14,
        crVSplit = -15,
        crHandPoint = -21,
    };
    Q_ENUM(TCursor)

    TControl(TComponent* owner, layout::WindowKind kind);
    ~TControl() override;

    // The container, as a control of ours.
    TWinControl* Parent() const;
    void SetParent(TWinControl* parent);
    // The form this control is on, or itself for a form.
    TForm* ParentForm() const;

    TAlign AlignValue() const { return ToTAlign(GetAlign()); }
    void SetAlignValue(TAlign align) { SetAlign(ToLayoutAlign(align)); }

    // The published alignment and the engine's list the same alignments in the same order, so
    // one converts to the other by value; the asserts after the class keep the lists in step.
    static constexpr TAlign ToTAlign(layout::Align align) { return static_cast<TAlign>(align); }
    static constexpr layout::Align ToLayoutAlign(TAlign align) { return static_cast<layout::Align>(align); }

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);
    TFont* Font() const { return m_font; }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);
    TSizeConstraints* ConstraintsObject() const { return m_constraintsObject; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // The widget, once created. A windowless control's widget is only a painting surface.
    QWidget* Handle() const { return m_handle; }
    bool HandleAllocated() const { return m_handle != nullptr; }
    // Creates the widget (and, for a container, its children's) under the parent's widget.
    virtual void CreateHandle();

    void Invalidate();
    // Paints now, before the next input is handled.
    void Repaint();

    // Can this control take the focus: it and every container up to its form visible and enabled.
    bool Showing() const;

    static Qt::CursorShape ToCursorShape(TCursor cursor);
    static TControl* FromWidget(const QWidget* widget);
    // The dynamic property that links a widget back to the control it shows. It is set once the
    // widget is made (so Qt sends the widget a QEvent::DynamicPropertyChange then) and cleared
    // when the control goes.
    static constexpr char ControlProperty[] = "aligndemoControl";

protected:
    // Makes the widget that shows this control.
    virtual QWidget* CreateWidget(QWidget* parentWidget) = 0;
    // Pushes the model's state (geometry, visibility, colour, font, cursor) to the new widget.
    virtual void InitializeWidget();
    virtual void UpdateWidgetGeometry();
    virtual void ColorChanged() {}
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    void ParentColorChanged();
    void ParentFontChanged();

    // layout::LayoutNode hooks
    bool IsDestroying() const override { return Destroying() || (Owner() && Owner()->Destroying()); }
    void BoundsChanged(const layout::Rect& oldBounds) override;
    void VisibleChanged() override;

    void SetHandle(QWidget* widget);
    // Marks the widget as showing this control, so that Qt events can be traced back to it.
    void TagWidget(QWidget* widget);
    friend class TWinControl;

private:
    void ApplyCursor();

    QPointer<QWidget> m_handle;
    TColor m_color{TColors::clBtnFace};
    bool m_parentColor{true};
    TFont* m_font{nullptr};
    bool m_parentFont{true};
    bool m_assigningParentFont{false};
    TCursor m_cursor{crDefault};
    TSizeConstraints* m_constraintsObject{nullptr};
    QString m_caption;
};

static_assert(TControl::ToTAlign(layout::Align::None) == TControl::alNone);
static_assert(TControl::ToTAlign(layout::Align::Top) == TControl::alTop);
static_assert(TControl::ToTAlign(layout::Align::Bottom) == TControl::alBottom);
static_assert(TControl::ToTAlign(layout::Align::Left) == TControl::alLeft);
static_assert(TControl::ToTAlign(layout::Align::Right) == TControl::alRight);
static_assert(TControl::ToTAlign(layout::Align::Client) == TControl::alClient);
static_assert(TControl::ToTAlign(layout::Align::Custom) == TControl::alCustom);
