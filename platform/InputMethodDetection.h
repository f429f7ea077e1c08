#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <QObject>

#include <memory>

class InputMethodFcitx;
class InputMethodIBus;

// The input-method framework of this desktop session, whichever of Fcitx 5 and IBus is reached,
// Fcitx first where both are: every question goes to the first of them that offers input
// methods at that moment, so a framework that starts, stops or comes back after the program is
// followed. Both are watched from the event loop; creating this waits for neither.
//
// It also tells them when the program's focus goes to a control that takes text, the moment at
// which the program has an input context of its own.
class InputMethodDetection : public QObject, public InputMethodService {
    Q_OBJECT

public:
    // Either may be null.
    InputMethodDetection(std::unique_ptr<InputMethodFcitx> fcitx, std::unique_ptr<InputMethodIBus> ibus);
    ~InputMethodDetection() override;

    QString StartInputMethodName() const override;
    QStringList InstalledInputMethods() const override;
    bool Activate(const QString& displayName) override;
    void RestoreStartLayout() override;

private:
    // The framework that offers input methods now, or null.
    InputMethodService* Offering() const;

    std::unique_ptr<InputMethodFcitx> m_fcitx;
    std::unique_ptr<InputMethodIBus> m_ibus;
};

// The session's input methods: outside Korean, Japanese and Chinese locales, where the
// input-method settings do nothing, a service without input methods, which asks no framework.
// Never starts a session bus of its own.
std::unique_ptr<InputMethodService> DetectInputMethodService();
