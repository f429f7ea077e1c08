#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

#include <memory>
#include <vector>

// Fcitx 5's input methods, through its controller on the session bus. The installed input
// methods are those of the current input-method group (the user's list); their display names
// are the names Fcitx lists them by.
class InputMethodFcitx : public InputMethodService {
public:
    // Null unless Fcitx 5 answers on the session bus. Never starts a session bus of its own.
    static std::unique_ptr<InputMethodFcitx> Connect();
    // The same on a given bus.
    static std::unique_ptr<InputMethodFcitx> Connect(const QDBusConnection& bus);

    bool DoubleByteLocale() const override { return SystemLocaleIsDoubleByte(); }
    QString StartInputMethodName() const override;
    QString ActiveInputMethodName() const override;
    QStringList InstalledInputMethods() const override;
    bool Activate(const QString& displayName) override;
    void RestoreStartLayout() override;

private:
    struct InputMethod {
        QString uniqueName;
        QString displayName;
    };

    explicit InputMethodFcitx(const QDBusConnection& bus);

    QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) const;
    QString CurrentUniqueName() const;
    std::vector<InputMethod> GroupInputMethods() const;
    QString DisplayNameOf(const QString& uniqueName) const;
    bool SetCurrent(const QString& uniqueName);

    QDBusConnection m_bus;
    QString m_startUniqueName;
    // Looked up once: the rule asks for it at every change of focus.
    QString m_startDisplayName;
};
