#pragma once

#include "components/inputmethod/InputMethodService.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>

#include <vector>

// Fcitx 5's input methods, through its controller on the session bus. The installed input
// methods are those of the current input-method group (the user's list), by the names Fcitx
// shows them with.
//
// The group is read when Fcitx appears on the bus, whenever it reports a change of its groups,
// and again whenever a text control of the program takes the focus (Fcitx 5.0 reports no change
// made through its controller); every question is answered from the copy read last, and a switch
// is sent without waiting.
//
// Fcitx knows an active input method only per input context, and the program has none before
// its first text control takes the focus: the start layout is what Fcitx reports for the first
// input context focused in the program (InputContextFocused), and, where nothing is known by the
// time it is first needed, the first input method of the group, which is the one Fcitx gives a
// new input context.
class InputMethodFcitx : public QObject, public InputMethodService {
    Q_OBJECT

public:
    // Works on the given bus (the session bus); Fcitx may come, go and come back on it.
    explicit InputMethodFcitx(const QDBusConnection& bus);

    QString StartInputMethodName() const override;
    QStringList InstalledInputMethods() const override;
    bool Activate(const QString& displayName) override;
    void RestoreStartLayout() override;

    // The program's focus went to a control that takes text, so its input context has the
    // focus: the moment the start layout can first be known.
    void InputContextFocused();

private slots:
    void ReadGroup();

private:
    struct InputMethod {
        QString uniqueName;
        QString displayName;
    };

    // The start layout's unique name: the one known, else the group's first for now.
    QString StartLayout() const;
    // Fixes the start layout before anything is switched: an answer that comes after a switch
    // would tell the switched-to input method.
    void FixStartLayout();
    void Forget();
    void TakeGroup(const QStringList& uniqueNames);
    void SetCurrent(const QString& uniqueName);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    std::vector<InputMethod> m_group;
    // Unique name to display name for every input method Fcitx offers; read when the group holds
    // one that is not in it.
    QHash<QString, QString> m_displayNames;
    QString m_startUniqueName;
    bool m_askingForStart{false};
    // Answers to an earlier reading of the group are dropped once a newer reading has begun.
    int m_reading{0};
};
