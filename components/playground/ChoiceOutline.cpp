#include "components/playground/ChoiceOutline.h"

#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/inspector/PassReplay.h"
#include "components/playground/FormEditor.h"
#include "components/playground/PropertyWindow.h"

#include <QPainter>

namespace {

// The colour of a chosen element in the developer tools a learner may know.
const QColor OutlineColour(0x1a, 0x73, 0xe8);

} // namespace

ChoiceOutline::ChoiceOutline(FormEditor& editor) : QWidget{editor.Form().Handle()}, m_editor{editor}
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ChoiceOutline::Follow()
{
    TForm& form = m_editor.Form();
    const TControl& chosen = m_editor.Chosen();
    const TWinControl* container = chosen.Parent();
    if (!m_editor.IsWindowShown() || &chosen == &form || !container || !chosen.Visible()) {
        hide();
        return;
    }
    const layout::Rect& bounds = chosen.Bounds();
    const QPoint origin = container->ClientOriginIn(form.Handle());
    // A control of no width or height still gets a mark a pixel or two across.
    setGeometry(QRect(origin.x() + bounds.left - 1, origin.y() + bounds.top - 1, bounds.width + 2, bounds.height + 2));
    // Above the controls, which a rebuild or an edit may have made after it.
    raise();
    show();
    update();
}

void ChoiceOutline::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        QPainter painter(this);
        QColor tint = OutlineColour;
        tint.setAlpha(40);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), tint);
        painter.setPen(QPen(OutlineColour, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    });
}
