#include "platform/InputMethodFcitx.h"

#include "platform/BusCall.h"

#include <QDBusArgument>

namespace {

const QString FcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString ControllerPath = QStringLiteral("/controller");
const QString ControllerInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

QDBusMessage ControllerCall(const QString& method, const QVariantList& arguments = {})
{
    return MethodCall(FcitxService, ControllerPath, ControllerInterface, method, arguments);
}

} // namespace

InputMethodFcitx::InputMethodFcitx(const QDBusConnection& bus)
    : m_bus{bus}
    , m_watcher{FcitxService, bus, QDBusServiceWatcher::WatchForOwnerChange}
{
    if (!m_bus.isConnected())
        return;
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &InputMethodFcitx::ReadGroup);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &InputMethodFcitx::Forget);
    // No sender is named: naming one makes the D-Bus library look its owner up with a call that
    // waits, and only Fcitx sends this signal.
    m_bus.connect(QString(), ControllerPath, ControllerInterface, QStringLiteral("InputMethodGroupsChanged"), this, SLOT(ReadGroup()));
    // Where Fcitx does not run, the bus answers this at once with an error.
    ReadGroup();
}

QString InputMethodFcitx::StartInputMethodName() const
{
    const QString start = StartLayout();
    return m_displayNames.value(start, start);
}

QStringList InputMethodFcitx::InstalledInputMethods() const
{
    QStringList names;
    for (const InputMethod& method : m_group)
        names << method.displayName;
    return names;
}

bool InputMethodFcitx::Activate(const QString& displayName)
{
    FixStartLayout();
    for (const InputMethod& method : m_group) {
        if (method.displayName.compare(displayName, Qt::CaseInsensitive) == 0) {
            SetCurrent(method.uniqueName);
            return true;
        }
    }
    return false;
}

void InputMethodFcitx::RestoreStartLayout()
{
    FixStartLayout();
    if (!m_startUniqueName.isEmpty())
        SetCurrent(m_startUniqueName);
}

void InputMethodFcitx::InputContextFocused()
{
    if (!m_bus.isConnected())
        return;
    // Read again at every such focus, without waiting for it: Fcitx 5.0 does not report every
    // change of its groups, and it may not have answered before (stopped, or busy). The two
    // calls are short; the long list of display names is read only for names not seen before.
    ReadGroup();
    if (!m_startUniqueName.isEmpty() || m_askingForStart)
        return;
    m_askingForStart = true;
    // Fcitx answers for the input context focused last; before any has the focus, with "".
    CallWithoutWaiting(m_bus, ControllerCall(QStringLiteral("CurrentInputMethod")), this, [this](const QDBusMessage& reply) {
        // Unanswered, or answered with "", it is asked again at the next focus.
        m_askingForStart = false;
        if (m_startUniqueName.isEmpty() && IsReplyWith(reply, 1))
            m_startUniqueName = reply.arguments().constFirst().toString();
    });
}

void InputMethodFcitx::ReadGroup()
{
    const int reading = ++m_reading;
    // 1. The name of the current group, 2. its input methods in the user's order.
    CallWithoutWaiting(m_bus, ControllerCall(QStringLiteral("CurrentInputMethodGroup")), this, [this, reading](const QDBusMessage& group) {
        if (reading != m_reading || !IsReplyWith(group, 1))
            return;
        CallWithoutWaiting(m_bus, ControllerCall(QStringLiteral("InputMethodGroupInfo"), {group.arguments().constFirst()}), this,
                           [this, reading](const QDBusMessage& info) {
                               if (reading != m_reading || !IsReplyWith(info, 2) || !info.arguments().at(1).canConvert<QDBusArgument>())
                                   return;
                               QStringList uniqueNames;
                               const auto items = info.arguments().at(1).value<QDBusArgument>();
                               items.beginArray();
                               while (!items.atEnd()) {
                                   QString uniqueName;
                                   QString layout;
                                   items.beginStructure();
                                   items >> uniqueName >> layout;
                                   items.endStructure();
                                   uniqueNames << uniqueName;
                               }
                               items.endArray();
                               TakeGroup(uniqueNames);
                           });
    });
}

void InputMethodFcitx::TakeGroup(const QStringList& uniqueNames)
{
    const bool namesKnown = std::all_of(uniqueNames.begin(), uniqueNames.end(), [this](const QString& name) { return m_displayNames.contains(name); });
    if (!namesKnown) {
        // 3. The display names, from the list of every input method Fcitx offers: (unique name,
        //    name, native name, icon, label, language code, configurable). It is long, so it is
        //    read only when the group holds a name not seen before.
        const int reading = m_reading;
        CallWithoutWaiting(m_bus, ControllerCall(QStringLiteral("AvailableInputMethods")), this, [this, reading, uniqueNames](const QDBusMessage& available) {
            if (reading != m_reading || !IsReplyWith(available, 1) || !available.arguments().constFirst().canConvert<QDBusArgument>())
                return;
            const auto entries = available.arguments().constFirst().value<QDBusArgument>();
            entries.beginArray();
            while (!entries.atEnd()) {
                QString uniqueName;
                QString name;
                QString nativeName;
                QString icon;
                QString label;
                QString languageCode;
                bool configurable = false;
                entries.beginStructure();
                entries >> uniqueName >> name >> nativeName >> icon >> label >> languageCode >> configurable;
                entries.endStructure();
                m_displayNames.insert(uniqueName, name.isEmpty() ? uniqueName : name);
            }
            entries.endArray();
            for (const QString& uniqueName : uniqueNames)
                m_displayNames.insert(uniqueName, m_displayNames.value(uniqueName, uniqueName));
            TakeGroup(uniqueNames);
        });
        return;
    }
    m_group.clear();
    for (const QString& uniqueName : uniqueNames)
        m_group.push_back({uniqueName, m_displayNames.value(uniqueName)});
}

QString InputMethodFcitx::StartLayout() const
{
    if (m_startUniqueName.isEmpty() && !m_group.empty())
        return m_group.front().uniqueName;
    return m_startUniqueName;
}

void InputMethodFcitx::FixStartLayout()
{
    m_startUniqueName = StartLayout();
}

void InputMethodFcitx::Forget()
{
    // Fcitx is gone: nothing is installed until it is back. The start layout stays.
    ++m_reading;
    m_group.clear();
}

void InputMethodFcitx::SetCurrent(const QString& uniqueName)
{
    CallWithoutWaiting(m_bus, ControllerCall(QStringLiteral("SetCurrentIM"), {uniqueName}), this);
}
