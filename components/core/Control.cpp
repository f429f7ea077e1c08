/*
 * Carries bounds, visibility, font and cursor from the model to the Qt widget, and hands colour
 * and font down the control tree. The setters store their value whether or not a widget exists,
 * and InitializeWidget pushes the stored state once there is one, so a control can be set up
 * before it has a widget. SetParent joins the two sides: it moves the control in the layout tree,
 * takes over colour and font, then creates or moves the widget if the parent has one.
 */
#include "components/core/Control.h"

#include "components/core/Form.h"
#include "components/core/WinControl.h"

#include <QVariant>

TControl::TControl(TComponent* owner, layout::WindowKind kind)
    : TComponent{owner}
    , layout::LayoutNode{kind}
    , m_font{new TFont(this)}
    , m_constraintsObject{new TSizeConstraints(*this)}
{
    connect(m_font, &TFont::Changed, this, [this] {
        // A font set on the control itself stops it following its parent's.
        if (!m_assigningParentFont)
            m_parentFont = false;
        // Runs for a font taken from the parent as well, so that it reaches the widget and the
        // children.
        FontChanged();
    });
}

TControl::~TControl()
{
    if (m_handle) {
        // Without the tag, FromWidget no longer leads to this control while its widget is being
        // deleted.
        m_handle->setProperty(ControlProperty, QVariant());
        delete m_handle.data();
    }
    layout::LayoutNode::SetContainer(nullptr);
}

TWinControl* TControl::Parent() const
{
    // The cast is unchecked: a container has to be a TWinControl, which is what SetParent accepts.
    return static_cast<TWinControl*>(layout::LayoutNode::Container());
}

void TControl::SetParent(TWinControl* parent)
{
    TWinControl* old = Parent();
    if (old == parent)
        return;
    auto* self = qobject_cast<TWinControl*>(this);
    if (old && self)
        old->RemoveFromTabList(self);
    layout::LayoutNode::SetContainer(parent);
    if (parent && self)
        parent->InsertIntoTabList(self);
    if (!parent)
        return;
    ParentColorChanged();
    ParentFontChanged();
    if (!parent->HandleAllocated())
        return;
    if (!m_handle) {
        CreateHandle();
        return;
    }
    // QWidget::setParent hides the widget, so InitializeWidget has to show it again as well as
    // place it.
    m_handle->setParent(parent->ClientWidget());
    InitializeWidget();
}

TForm* TControl::ParentForm() const
{
    const TControl* control = this;
    while (control->Parent())
        control = control->Parent();
    // Null when the topmost container is not a form, as for a control not yet placed on one.
    return qobject_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetColor(TColor color)
{
    m_parentColor = false;
    if (color == m_color)
        return;
    m_color = color;
    ColorChanged();
    Invalidate();
    // The colour travels down through children that follow their parent and stops at one that does
    // not, or that already has this colour.
    if (auto* container = qobject_cast<TWinControl*>(this))
        for (layout::LayoutNode* child : container->Children())
            static_cast<TControl*>(child)->ParentColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    m_parentColor = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!m_parentColor || !Parent())
        return;
    SetColor(Parent()->Color());
    // SetColor has just cleared the flag as it does for a colour of the control's own; the control
    // goes on following.
    m_parentColor = true;
}

void TControl::SetParentFont(bool parentFont)
{
    m_parentFont = parentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !Parent())
        return;
    // Assign may emit Changed, and the handler would otherwise take this for a font of the
    // control's own.
    m_assigningParentFont = true;
    m_font->Assign(*Parent()->Font());
    m_assigningParentFont = false;
}

void TControl::FontChanged()
{
    if (m_handle) {
        m_handle->setFont(m_font->ToQFont());
        QPalette palette = m_handle->palette();
        // Qt widgets draw their text with either role, depending on their kind, so both get the
        // font's colour.
        palette.setColor(QPalette::WindowText, TColors::ToQColor(m_font->Color()));
        palette.setColor(QPalette::Text, TColors::ToQColor(m_font->Color()));
        m_handle->setPalette(palette);
    }
    if (auto* container = qobject_cast<TWinControl*>(this))
        for (layout::LayoutNode* child : container->Children())
            static_cast<TControl*>(child)->ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (m_handle)
        ApplyCursor();
}

void TControl::ApplyCursor()
{
    // The default pointer is the parent's: a widget that names none shows what lies beneath it,
    // and the window system loads no pointer shape for it.
    if (m_cursor == crDefault)
        m_handle->unsetCursor();
    else
        m_handle->setCursor(ToCursorShape(m_cursor));
}

void TControl::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    CaptionChanged();
    Invalidate();
}

void TControl::CreateHandle()
{
    if (m_handle)
        return;
    QWidget* parentWidget = Parent() ? Parent()->ClientWidget() : nullptr;
    // The widget is stored and tagged before InitializeWidget, which works through m_handle.
    SetHandle(CreateWidget(parentWidget));
    InitializeWidget();
}

void TControl::SetHandle(QWidget* widget)
{
    m_handle = widget;
    TagWidget(widget);
}

void TControl::TagWidget(QWidget* widget)
{
    widget->setProperty(ControlProperty, QVariant::fromValue<QObject*>(this));
}

void TControl::InitializeWidget()
{
    UpdateWidgetGeometry();
    m_handle->setEnabled(Enabled());
    ApplyCursor();
    FontChanged();
    if (!IsWindowed()) {
        // Windowless controls lie below every windowed sibling and never take the focus.
        m_handle->setFocusPolicy(Qt::NoFocus);
        m_handle->lower();
    }
    // A widget without a parent is a window, and making it visible here would open it at once.
    if (Parent())
        m_handle->setVisible(Visible());
}

void TControl::UpdateWidgetGeometry()
{
    if (m_handle)
        m_handle->setGeometry(Left(), Top(), Width(), Height());
}

void TControl::BoundsChanged(const layout::Rect&)
{
    UpdateWidgetGeometry();
}

void TControl::VisibleChanged()
{
    if (m_handle && Parent())
        m_handle->setVisible(Visible());
}

void TControl::Invalidate()
{
    if (m_handle)
        m_handle->update();
}

void TControl::Repaint()
{
    if (m_handle)
        m_handle->repaint();
}

bool TControl::Showing() const
{
    for (const TControl* control = this; control; control = control->Parent()) {
        if (!control->Visible())
            return false;
    }
    // The model may say visible before the window is on the screen, so the form's window is asked
    // too; a control on no form is not showing.
    TForm* form = ParentForm();
    return form && form->Handle() && form->Handle()->isVisible();
}

Qt::CursorShape TControl::ToCursorShape(TCursor cursor)
{
    switch (cursor) {
    case crDefault:
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    }
    return Qt::ArrowCursor;
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    // A window of its own that no control made (a tool window kept above a form) belongs to no
    // control, though its parent widget is the form's window.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        // The nearest tagged widget decides, so an untagged widget inside a control's own leads to
        // that control.
        const QVariant tag = widget->property(ControlProperty);
        if (tag.isValid())
            return qobject_cast<TControl*>(tag.value<QObject*>());
    }
    return nullptr;
}
