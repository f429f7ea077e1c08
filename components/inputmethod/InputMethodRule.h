#pragma once

#include <QString>

class InputMethodService;

// What a control's ImeName does to the active input method when the control gains and loses the
// keyboard focus. Only on a double-byte (East Asian) system, and only when input methods are
// installed and the name is not that of the input method active at start:
//   - focus gained: the installed input method of that name (compared ignoring case) becomes
//     active, or the start layout when none has that name;
//   - focus lost: the start layout becomes active again.
// The open or closed state of the input method is never touched.
class InputMethodRule {
public:
    explicit InputMethodRule(InputMethodService& service) : m_service{service} {}

    void FocusEntered(const QString& imeName);
    void FocusLeft(const QString& imeName);

private:
    // On a double-byte system, a name other than that of the start input method.
    bool NamesAnotherInputMethod(const QString& imeName) const;

    InputMethodService& m_service;
};
