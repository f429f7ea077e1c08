#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// How assistive tools (screen readers, through Qt's accessibility bridge) see our own controls.
// Qt asks the factories for a widget's interface, newest first; ours answers for the widgets
// that show our controls and leaves every other widget (buttons, the row of tabs) to Qt's own.
namespace AccessibleFactory {

// Registers the factory with Qt, once, with the application object in place; the program does so
// at start, before any form exists.
void Install();

// The interface of a widget that shows one of our controls; null for any other object.
QAccessibleInterface* Create(const QString& className, QObject* object);

} // namespace AccessibleFactory
