/*
 * Chooses which accessibility interface Qt gets for a widget. Install puts Create into Qt's list
 * of factories and sets a HandleWatcher as event filter on the application. From then on Qt calls
 * Create with an object, and Create maps the widget back to its control and picks an interface
 * class, or a role for the general one, by the control's kind.
 */
#include "components/accessibility/AccessibleFactory.h"

#include "components/core/Form.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"
#include "components/accessibility/ControlAccessible.h"
#include "components/accessibility/GridAccessible.h"
#include "components/accessibility/HandleWatcher.h"
#include "components/accessibility/MemoAccessible.h"
#include "components/accessibility/SplitterAccessible.h"

#include <QAccessible>
#include <QCoreApplication>

void AccessibleFactory::Install()
{
    // The initialiser of a function's static runs on the first call alone, so calling Install
    // again adds no second factory or event filter.
    static const bool installed = [] {
        QAccessible::installFactory(&Create);
        qApp->installEventFilter(new HandleWatcher(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* AccessibleFactory::Create(const QString&, QObject* object)
{
    // Qt asks once per class of the object's hierarchy, most derived first; the answer does not
    // depend on the class asked about.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    TControl* control = TControl::FromWidget(widget);
    // Only the widget that is the control's own handle is answered for; another widget that maps
    // to the same control gets null.
    if (!control || control->Handle() != widget)
        return nullptr;

    // The first match wins, so a kind derived from another one listed here must be tested before
    // it.
    if (auto* form = qobject_cast<TForm*>(control))
        return new ControlAccessible(widget, *form, form->BorderStyle() == TForm::bsDialog ? QAccessible::Dialog : QAccessible::Window);
    if (auto* grid = qobject_cast<TStringGrid*>(control))
        return new GridAccessible(widget, *grid);
    if (auto* splitter = qobject_cast<TSplitter*>(control))
        return new SplitterAccessible(widget, *splitter);
    if (auto* memo = qobject_cast<TMemo*>(control))
        return new MemoAccessible(widget, *memo);
    if (qobject_cast<TLabel*>(control))
        return new ControlAccessible(widget, *control, QAccessible::StaticText);
    if (qobject_cast<TStatusBar*>(control))
        return new ControlAccessible(widget, *control, QAccessible::StatusBar);
    if (qobject_cast<TPanel*>(control) || qobject_cast<TPageControl*>(control) || qobject_cast<TTabSheet*>(control))
        return new ControlAccessible(widget, *control, QAccessible::Pane);
    return nullptr;
}
