#include "platform/InputMethodFcitx.h"

#include <QDBusArgument>
#include <QDir>
#include <QFileInfo>

namespace {

const QString FcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString ControllerPath = QStringLiteral("/controller");
const QString ControllerInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

// Whether a session bus can be reached without starting one: asking for the session bus where
// none runs may make the D-Bus library launch a bus daemon for us.
bool SessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDirectory.isEmpty() && QFileInfo::exists(QDir(runtimeDirectory).filePath(QStringLiteral("bus")));
}

bool NameHasOwner(const QDBusConnection& bus, const QString& name)
{
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << name;
    const QDBusMessage answer = bus.call(question, QDBus::Block, InputMethodService::BusTimeoutMilliseconds);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() && answer.arguments().constFirst().toBool();
}

bool IsReplyWith(const QDBusMessage& reply, qsizetype argumentCount)
{
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= argumentCount;
}

} // namespace

std::unique_ptr<InputMethodFcitx> InputMethodFcitx::Connect()
{
    if (!SessionBusReachable())
        return nullptr;
    return Connect(QDBusConnection::sessionBus());
}

std::unique_ptr<InputMethodFcitx> InputMethodFcitx::Connect(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !NameHasOwner(bus, FcitxService))
        return nullptr;
    std::unique_ptr<InputMethodFcitx> service(new InputMethodFcitx(bus));
    const QDBusMessage current = service->Call(QStringLiteral("CurrentInputMethod"));
    if (!IsReplyWith(current, 1))
        return nullptr;
    service->m_startUniqueName = current.arguments().constFirst().toString();
    service->m_startDisplayName = service->DisplayNameOf(service->m_startUniqueName);
    return service;
}

InputMethodFcitx::InputMethodFcitx(const QDBusConnection& bus) : m_bus{bus} {}

QString InputMethodFcitx::StartInputMethodName() const
{
    return m_startDisplayName;
}

QString InputMethodFcitx::ActiveInputMethodName() const
{
    return DisplayNameOf(CurrentUniqueName());
}

QStringList InputMethodFcitx::InstalledInputMethods() const
{
    QStringList names;
    for (const InputMethod& method : GroupInputMethods())
        names << method.displayName;
    return names;
}

bool InputMethodFcitx::Activate(const QString& displayName)
{
    for (const InputMethod& method : GroupInputMethods())
        if (method.displayName.compare(displayName, Qt::CaseInsensitive) == 0)
            return SetCurrent(method.uniqueName);
    return false;
}

void InputMethodFcitx::RestoreStartLayout()
{
    if (!m_startUniqueName.isEmpty() && CurrentUniqueName() != m_startUniqueName)
        SetCurrent(m_startUniqueName);
}

QDBusMessage InputMethodFcitx::Call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(FcitxService, ControllerPath, ControllerInterface, method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block, BusTimeoutMilliseconds);
}

QString InputMethodFcitx::CurrentUniqueName() const
{
    const QDBusMessage reply = Call(QStringLiteral("CurrentInputMethod"));
    return IsReplyWith(reply, 1) ? reply.arguments().constFirst().toString() : QString();
}

std::vector<InputMethodFcitx::InputMethod> InputMethodFcitx::GroupInputMethods() const
{
    // 1. The unique names in the current group, in the user's order.
    const QDBusMessage group = Call(QStringLiteral("CurrentInputMethodGroup"));
    if (!IsReplyWith(group, 1))
        return {};
    const QDBusMessage info = Call(QStringLiteral("InputMethodGroupInfo"), {group.arguments().constFirst()});
    if (!IsReplyWith(info, 2) || !info.arguments().at(1).canConvert<QDBusArgument>())
        return {};
    std::vector<InputMethod> methods;
    {
        const auto items = info.arguments().at(1).value<QDBusArgument>();
        items.beginArray();
        while (!items.atEnd()) {
            QString uniqueName;
            QString layout;
            items.beginStructure();
            items >> uniqueName >> layout;
            items.endStructure();
            methods.push_back({uniqueName, uniqueName});
        }
        items.endArray();
    }

    // 2. Their display names from the list of every available input method:
    //    (unique name, name, native name, icon, label, language code, configurable).
    const QDBusMessage available = Call(QStringLiteral("AvailableInputMethods"));
    if (!IsReplyWith(available, 1) || !available.arguments().constFirst().canConvert<QDBusArgument>())
        return methods;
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
        for (InputMethod& method : methods)
            if (method.uniqueName == uniqueName && !name.isEmpty())
                method.displayName = name;
    }
    entries.endArray();
    return methods;
}

QString InputMethodFcitx::DisplayNameOf(const QString& uniqueName) const
{
    for (const InputMethod& method : GroupInputMethods())
        if (method.uniqueName == uniqueName)
            return method.displayName;
    return uniqueName;
}

bool InputMethodFcitx::SetCurrent(const QString& uniqueName)
{
    return Call(QStringLiteral("SetCurrentIM"), {uniqueName}).type() == QDBusMessage::ReplyMessage;
}
