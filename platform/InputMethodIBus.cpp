#include "platform/InputMethodIBus.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

const QString IBusService = QStringLiteral("org.freedesktop.IBus");
const QString IBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString IBusInterface = QStringLiteral("org.freedesktop.IBus");
const QString ConnectionName = QStringLiteral("aligndemo-ibus");

struct AddressFile {
    QString address;
    qint64 daemonProcess{-1};
};

AddressFile ReadAddressFile(const QString& path)
{
    AddressFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return file;
    while (!input.atEnd()) {
        const QString line = QString::fromUtf8(input.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("IBUS_ADDRESS=")))
            file.address = line.mid(static_cast<qsizetype>(sizeof("IBUS_ADDRESS=") - 1));
        else if (line.startsWith(QLatin1String("IBUS_DAEMON_PID=")))
            file.daemonProcess = line.mid(static_cast<qsizetype>(sizeof("IBUS_DAEMON_PID=") - 1)).toLongLong();
    }
    return file;
}

bool ProcessRuns(qint64 process)
{
    // Signal 0 only asks whether the process exists; EPERM means it does, as someone else's.
    return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

QString AddressDirectory()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("ibus/bus"));
}

// An engine description as IBus serialises it: (type name, attachments, name, long name, ...).
bool ReadEngine(const QDBusArgument& argument, QString& name, QString& longName)
{
    if (argument.currentType() != QDBusArgument::StructureType)
        return false;
    argument.beginStructure();
    QString typeName;
    argument >> typeName;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString key;
        QDBusVariant value;
        argument.beginMapEntry();
        argument >> key >> value;
        argument.endMapEntry();
    }
    argument.endMap();
    argument >> name >> longName;
    argument.endStructure();
    return !name.isEmpty();
}

} // namespace

std::unique_ptr<InputMethodIBus> InputMethodIBus::Connect()
{
    const QString address = BusAddress();
    if (address.isEmpty())
        return nullptr;
    // FIXME(the handshake is libdbus's own): a daemon that accepts the connection but never
    // answers holds start-up for libdbus's timeout, not ours. BusAddress only rules out the usual
    // case, an address file left behind by a daemon that has ended.
    const QDBusConnection bus = QDBusConnection::connectToBus(address, ConnectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(ConnectionName);
        return nullptr;
    }
    std::unique_ptr<InputMethodIBus> service(new InputMethodIBus(bus));
    if (service->Call(QStringLiteral("ListEngines")).type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const Engine start = service->GlobalEngine();
    service->m_startEngine = start.name;
    service->m_startDisplayName = start.longName;
    return service;
}

QString InputMethodIBus::BusAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    // The file is named after the machine and the display the daemon was started for, which
    // need not be ours (a daemon started by the session manager writes "-unix-0"); any file of
    // this machine whose daemon runs will do, the newest first.
    const QString machine = QString::fromLatin1(QSysInfo::machineUniqueId());
    QFileInfoList files = QDir(AddressDirectory()).entryInfoList(QDir::Files, QDir::Time);
    std::stable_partition(files.begin(), files.end(), [&machine](const QFileInfo& file) {
        return !machine.isEmpty() && file.fileName().startsWith(machine);
    });
    for (const QFileInfo& info : files) {
        const AddressFile file = ReadAddressFile(info.filePath());
        if (!file.address.isEmpty() && ProcessRuns(file.daemonProcess))
            return file.address;
    }
    return {};
}

InputMethodIBus::InputMethodIBus(const QDBusConnection& bus) : m_bus{bus} {}

InputMethodIBus::~InputMethodIBus()
{
    QDBusConnection::disconnectFromBus(ConnectionName);
}

QString InputMethodIBus::ActiveInputMethodName() const
{
    return GlobalEngine().longName;
}

QStringList InputMethodIBus::InstalledInputMethods() const
{
    QStringList names;
    for (const Engine& engine : Engines())
        names << engine.longName;
    return names;
}

bool InputMethodIBus::Activate(const QString& displayName)
{
    for (const Engine& engine : Engines())
        if (engine.longName.compare(displayName, Qt::CaseInsensitive) == 0)
            return SetGlobalEngine(engine.name);
    return false;
}

void InputMethodIBus::RestoreStartLayout()
{
    if (!m_startEngine.isEmpty() && GlobalEngine().name != m_startEngine)
        SetGlobalEngine(m_startEngine);
}

QDBusMessage InputMethodIBus::Call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(IBusService, IBusPath, IBusInterface, method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block, BusTimeoutMilliseconds);
}

std::vector<InputMethodIBus::Engine> InputMethodIBus::Engines() const
{
    const QDBusMessage reply = Call(QStringLiteral("ListEngines"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty() || !reply.arguments().constFirst().canConvert<QDBusArgument>())
        return {};
    std::vector<Engine> engines;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QDBusVariant item;
        list >> item;
        Engine engine;
        if (item.variant().canConvert<QDBusArgument>() && ReadEngine(item.variant().value<QDBusArgument>(), engine.name, engine.longName))
            engines.push_back(engine);
    }
    list.endArray();
    return engines;
}

InputMethodIBus::Engine InputMethodIBus::GlobalEngine() const
{
    const QDBusMessage reply = Call(QStringLiteral("GetGlobalEngine"));
    Engine engine;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return engine;
    const QVariant wrapped = reply.arguments().constFirst();
    const QVariant description = wrapped.canConvert<QDBusVariant>() ? wrapped.value<QDBusVariant>().variant() : wrapped;
    if (description.canConvert<QDBusArgument>())
        ReadEngine(description.value<QDBusArgument>(), engine.name, engine.longName);
    return engine;
}

bool InputMethodIBus::SetGlobalEngine(const QString& name)
{
    return Call(QStringLiteral("SetGlobalEngine"), {name}).type() == QDBusMessage::ReplyMessage;
}
