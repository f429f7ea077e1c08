#pragma once

#include "components/inputmethod/InputMethodService.h"
#include "platform/IBusPreloadEngines.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>

#include <vector>

class BusProbe;

// IBus's engines, through the IBus daemon's own bus. The installed input methods are the engines
// the user has enabled (IBus's preload engines), by their long names ("Hangul", "English (US)").
//
// The daemon is reached without ever waiting for it: its address is checked first (BusProbe),
// and only a daemon that answers is connected to. The connection is made again whenever the
// daemon comes back: its name appears on the session bus, its address file changes, or a text
// control takes the focus while there is no connection. Every question is answered from what
// was last read, and a switch is sent without waiting.
//
// The start layout is IBus's global engine when the daemon is first reached (or, where there is
// none yet, when the program's first input context takes the focus), and, where nothing is known
// by the time it is first needed, the first enabled engine.
class InputMethodIBus : public QObject, public InputMethodService {
    Q_OBJECT

public:
    // sessionBus is where the daemon's name is watched; it may be a connection that is not
    // connected, where there is no session bus.
    explicit InputMethodIBus(const QDBusConnection& sessionBus);
    ~InputMethodIBus() override;

    // The daemon's address: IBUS_ADDRESS, else the newest address file under
    // $XDG_CONFIG_HOME/ibus/bus (or ~/.config/ibus/bus) whose daemon still runs, this machine's
    // first. Empty when there is none.
    static QString BusAddress();

    QString StartInputMethodName() const override;
    QStringList InstalledInputMethods() const override;
    bool Activate(const QString& displayName) override;
    void RestoreStartLayout() override;

    // The program's focus went to a control that takes text: connects if there is no
    // connection, and learns the start layout if it is not known yet.
    void InputContextFocused();
    // Whether the daemon has been reached and its connection still stands.
    bool Connected() const;
    // The address of the daemon it is connected to; empty when none.
    QString Address() const { return Connected() ? m_address : QString(); }

private slots:
    void ReadEngines();

private:
    struct Engine {
        QString name;
        QString longName;
    };

    void Reconnect();
    void ConnectTo(const QString& address);
    void Disconnect();
    void AskGlobalEngine();
    // The start layout: the one known, else the first enabled engine for now; no name while
    // neither is known.
    Engine StartLayout() const;
    // Fixes the start layout before anything is switched: an answer that comes after a switch
    // would tell the switched-to engine.
    void FixStartLayout();
    void SetGlobalEngine(const QString& name);

    QDBusServiceWatcher m_watcher;
    QFileSystemWatcher m_addressFiles;
    IBusPreloadEngines m_preloadEngines;
    // The daemon's bus; a connection that is not connected while there is none.
    QDBusConnection m_bus{QString()};
    QString m_address;
    QPointer<BusProbe> m_probe;
    QString m_probedAddress;
    std::vector<Engine> m_engines;
    Engine m_start;
    // Answers to an earlier reading of the engines are dropped once a newer reading has begun.
    int m_reading{0};
};
