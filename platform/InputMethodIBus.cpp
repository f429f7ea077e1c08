#include "platform/InputMethodIBus.h"

#include "platform/BusCall.h"
#include "platform/BusProbe.h"

#include <QDBusArgument>
#include <QDBusVariant>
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

// How long a daemon may take to answer the probe before it counts as not running.
constexpr int ProbeTimeoutMilliseconds{1000};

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

// D-Bus variants may hold variants; the value inside them all.
QVariant Unwrapped(QVariant value)
{
    for (;;) {
        if (value.userType() == qMetaTypeId<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
            continue;
        }
        if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            const auto argument = value.value<QDBusArgument>();
            if (argument.currentType() == QDBusArgument::VariantType) {
                QDBusVariant inner;
                argument >> inner;
                value = inner.variant();
                continue;
            }
        }
        return value;
    }
}

// An engine description as IBus serialises it: (type name, attachments, name, long name, ...).
bool ReadEngine(const QVariant& value, QString& name, QString& longName)
{
    const QVariant description = Unwrapped(value);
    if (description.userType() != qMetaTypeId<QDBusArgument>())
        return false;
    const auto argument = description.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return false;
    argument.beginStructure();
    QString typeName;
    argument >> typeName;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString key;
        QDBusVariant attachment;
        argument.beginMapEntry();
        argument >> key >> attachment;
        argument.endMapEntry();
    }
    argument.endMap();
    argument >> name >> longName;
    argument.endStructure();
    return !name.isEmpty();
}

QDBusMessage IBusCall(const QString& method, const QVariantList& arguments = {})
{
    return MethodCall(IBusService, IBusPath, IBusInterface, method, arguments);
}

} // namespace

InputMethodIBus::InputMethodIBus(const QDBusConnection& sessionBus)
    : m_watcher{IBusService, sessionBus, QDBusServiceWatcher::WatchForOwnerChange}
    , m_preloadEngines{[this] { ReadEngines(); }}
{
    if (sessionBus.isConnected()) {
        connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &InputMethodIBus::Reconnect);
        connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &InputMethodIBus::Reconnect);
    }
    connect(&m_addressFiles, &QFileSystemWatcher::directoryChanged, this, &InputMethodIBus::Reconnect);
    Reconnect();
}

InputMethodIBus::~InputMethodIBus()
{
    Disconnect();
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

QString InputMethodIBus::StartInputMethodName() const
{
    return StartLayout().longName;
}

QStringList InputMethodIBus::InstalledInputMethods() const
{
    QStringList names;
    if (!Connected())
        return names;
    for (const Engine& engine : m_engines)
        names << engine.longName;
    return names;
}

bool InputMethodIBus::Activate(const QString& displayName)
{
    if (!Connected())
        return false;
    FixStartLayout();
    for (const Engine& engine : m_engines) {
        if (engine.longName.compare(displayName, Qt::CaseInsensitive) == 0) {
            SetGlobalEngine(engine.name);
            return true;
        }
    }
    return false;
}

void InputMethodIBus::RestoreStartLayout()
{
    if (!Connected())
        return;
    FixStartLayout();
    if (!m_start.name.isEmpty())
        SetGlobalEngine(m_start.name);
}

void InputMethodIBus::InputContextFocused()
{
    if (!Connected())
        Reconnect();
    else if (m_start.name.isEmpty())
        AskGlobalEngine();
}

bool InputMethodIBus::Connected() const
{
    return m_bus.isConnected();
}

void InputMethodIBus::Reconnect()
{
    const QString directory = AddressDirectory();
    if (!m_addressFiles.directories().contains(directory) && QFileInfo(directory).isDir())
        m_addressFiles.addPath(directory);

    const QString address = BusAddress();
    if (address.isEmpty()) {
        Disconnect();
        return;
    }
    if (address == m_address && Connected())
        return;
    if (m_probe && address == m_probedAddress)
        return;
    delete m_probe;
    m_probedAddress = address;
    auto* probe = new BusProbe(address, ProbeTimeoutMilliseconds, this);
    m_probe = probe;
    connect(probe, &BusProbe::Answered, this, [this, probe, address] {
        probe->deleteLater();
        m_probe = nullptr;
        ConnectTo(address);
    });
    connect(probe, &BusProbe::Silent, this, [this, probe] {
        probe->deleteLater();
        m_probe = nullptr;
    });
}

void InputMethodIBus::ConnectTo(const QString& address)
{
    Disconnect();
    // Each connection gets a name of its own: the one to a daemon that has gone may still be
    // closing.
    static int connections{0};
    const QString name = QStringLiteral("aligndemo-ibus-%1").arg(++connections);
    const QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return;
    }
    m_bus = bus;
    m_address = address;
    // No sender is named: only the daemon sends on its bus, and naming it would make the D-Bus
    // library look its owner up with a call that waits.
    m_bus.connect(QString(), IBusPath, IBusInterface, QStringLiteral("RegistryChanged"), this, SLOT(ReadEngines()));
    if (m_start.name.isEmpty())
        AskGlobalEngine();
    ReadEngines();
}

void InputMethodIBus::Disconnect()
{
    ++m_reading;
    m_engines.clear();
    m_address.clear();
    const QString name = m_bus.name();
    if (name.isEmpty())
        return;
    m_bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name);
}

void InputMethodIBus::AskGlobalEngine()
{
    // There is no global engine until an input context has had the focus; then it is asked
    // again at the program's next focus.
    const QDBusMessage call = MethodCall(IBusService, IBusPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                         {IBusInterface, QStringLiteral("GlobalEngine")});
    CallWithoutWaiting(m_bus, call, this, [this](const QDBusMessage& reply) {
        Engine engine;
        if (m_start.name.isEmpty() && IsReplyWith(reply, 1) && ReadEngine(reply.arguments().constFirst(), engine.name, engine.longName))
            m_start = engine;
    });
}

void InputMethodIBus::ReadEngines()
{
    const int reading = ++m_reading;
    const QStringList names = m_preloadEngines.Names();
    if (!Connected() || names.isEmpty()) {
        m_engines.clear();
        return;
    }
    CallWithoutWaiting(m_bus, IBusCall(QStringLiteral("GetEnginesByNames"), {names}), this, [this, reading, names](const QDBusMessage& reply) {
        if (reading != m_reading || !IsReplyWith(reply, 1) || reply.arguments().constFirst().userType() != qMetaTypeId<QDBusArgument>())
            return;
        std::vector<Engine> found;
        const auto list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant item;
            list >> item;
            Engine engine;
            if (ReadEngine(item.variant(), engine.name, engine.longName))
                found.push_back(engine);
        }
        list.endArray();
        // In the user's order; an enabled engine that IBus does not know is left out.
        m_engines.clear();
        for (const QString& name : names) {
            const auto engine = std::find_if(found.begin(), found.end(), [&name](const Engine& candidate) { return candidate.name == name; });
            if (engine != found.end())
                m_engines.push_back(*engine);
        }
    });
}

InputMethodIBus::Engine InputMethodIBus::StartLayout() const
{
    if (m_start.name.isEmpty() && !m_engines.empty())
        return m_engines.front();
    return m_start;
}

void InputMethodIBus::FixStartLayout()
{
    m_start = StartLayout();
}

void InputMethodIBus::SetGlobalEngine(const QString& name)
{
    // Asking for the engine that is active already leaves it as it is, composition and all.
    CallWithoutWaiting(m_bus, IBusCall(QStringLiteral("SetGlobalEngine"), {name}), this);
}
