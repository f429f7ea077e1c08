#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

#include <memory>
#include <vector>

// IBus's engines, through the IBus daemon's own bus. An engine's display name is its long name
// ("Hangul", "English (US)"); the installed input methods are the engines the daemon lists.
class InputMethodIBus : public InputMethodService {
public:
    ~InputMethodIBus() override;

    // Null unless an IBus daemon answers at the address that IBus publishes for this session.
    static std::unique_ptr<InputMethodIBus> Connect();
    // The daemon's address: IBUS_ADDRESS, else the newest address file under
    // $XDG_CONFIG_HOME/ibus/bus (or ~/.config/ibus/bus) whose daemon still runs, this machine's
    // first. Empty when there is none.
    static QString BusAddress();

    bool DoubleByteLocale() const override { return SystemLocaleIsDoubleByte(); }
    QString StartInputMethodName() const override { return m_startDisplayName; }
    QString ActiveInputMethodName() const override;
    QStringList InstalledInputMethods() const override;
    bool Activate(const QString& displayName) override;
    void RestoreStartLayout() override;

private:
    struct Engine {
        QString name;
        QString longName;
    };

    explicit InputMethodIBus(const QDBusConnection& bus);

    QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) const;
    std::vector<Engine> Engines() const;
    Engine GlobalEngine() const;
    bool SetGlobalEngine(const QString& name);

    QDBusConnection m_bus;
    QString m_startEngine;
    QString m_startDisplayName;
};
