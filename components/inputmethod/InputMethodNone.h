#pragma once

#include "components/inputmethod/InputMethodService.h"

// The input methods of a desktop where no input-method framework we know runs: none installed,
// so the input-method rule never switches anything.
class InputMethodNone : public InputMethodService {
public:
    QString StartInputMethodName() const override { return {}; }
    QStringList InstalledInputMethods() const override { return {}; }
    bool Activate(const QString&) override { return false; }
    void RestoreStartLayout() override {}
};
