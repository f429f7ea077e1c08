#include "components/inputmethod/InputMethodRule.h"

#include "components/inputmethod/InputMethodService.h"

#include <QStringList>

void InputMethodRule::FocusEntered(const QString& imeName)
{
    if (!NamesAnotherInputMethod(imeName))
        return;
    // Asked once: every question may be a call to another process.
    const QStringList installed = m_service.InstalledInputMethods();
    if (installed.isEmpty())
        return;
    for (const QString& name : installed) {
        if (name.compare(imeName, Qt::CaseInsensitive) == 0) {
            m_service.Activate(name);
            return;
        }
    }
    m_service.RestoreStartLayout();
}

void InputMethodRule::FocusLeft(const QString& imeName)
{
    if (NamesAnotherInputMethod(imeName) && !m_service.InstalledInputMethods().isEmpty())
        m_service.RestoreStartLayout();
}

bool InputMethodRule::NamesAnotherInputMethod(const QString& imeName) const
{
    // A control naming the start input method is what every other control is: nothing to do.
    return m_service.DoubleByteLocale() && imeName.compare(m_service.StartInputMethodName(), Qt::CaseInsensitive) != 0;
}
