#pragma once

#include <QObject>

// Qt may ask for a widget's accessibility interface while the widget is still being made (a text
// editor announces its first document), before the widget is known to show one of our controls,
// and then keeps the generic interface it got. Watching every object for the moment a widget
// becomes a control's widget, this drops such an interface, so that the next question gets ours.
class HandleWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
