/*
 * Chooses the input-method service for the session and passes each question to Fcitx or IBus. The
 * choice is made anew on every call, from lists the two already hold, so no call waits for a
 * daemon. Focus changes take the other path: they reach both frameworks, whichever is answering at
 * the time.
 */
#include "platform/InputMethodDetection.h"

#include "components/inputmethod/InputMethodNone.h"
#include "platform/InputMethodFcitx.h"
#include "platform/InputMethodIBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>

namespace {

// Whether a session bus can be reached without starting one: asking for the session bus where
// none runs may make the D-Bus library launch a bus daemon for us.
bool SessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty directory is ruled out first, since QDir would then look for "bus" in the working
    // directory.
    return !runtimeDirectory.isEmpty() && QFileInfo::exists(QDir(runtimeDirectory).filePath(QStringLiteral("bus")));
}

bool AcceptsText(QObject* object)
{
    if (!object)
        return false;
    // sendEvent returns after delivery, so the answer is in the query by then; an object that
    // ignores the query leaves an invalid value, which reads as false.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

InputMethodDetection::InputMethodDetection(std::unique_ptr<InputMethodFcitx> fcitx, std::unique_ptr<InputMethodIBus> ibus)
    : m_fcitx{std::move(fcitx)}
    , m_ibus{std::move(ibus)}
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    connect(application, &QGuiApplication::focusObjectChanged, this, [this](QObject* focused) {
        if (!AcceptsText(focused))
            return;
        // Both are told, not just the one offering: each learns its start layout from a focus, and
        // IBus also retries a lost connection here.
        if (m_fcitx)
            m_fcitx->InputContextFocused();
        if (m_ibus)
            m_ibus->InputContextFocused();
    });
}

InputMethodDetection::~InputMethodDetection() = default;

QString InputMethodDetection::StartInputMethodName() const
{
    const InputMethodService* service = Offering();
    return service ? service->StartInputMethodName() : QString();
}

QStringList InputMethodDetection::InstalledInputMethods() const
{
    const InputMethodService* service = Offering();
    return service ? service->InstalledInputMethods() : QStringList();
}

bool InputMethodDetection::Activate(const QString& displayName)
{
    InputMethodService* service = Offering();
    return service && service->Activate(displayName);
}

void InputMethodDetection::RestoreStartLayout()
{
    if (InputMethodService* service = Offering())
        service->RestoreStartLayout();
}

InputMethodService* InputMethodDetection::Offering() const
{
    // Being present is not enough: with Fcitx's group still unread and two IBus engines known,
    // IBus answers until the group arrives.
    if (m_fcitx && !m_fcitx->InstalledInputMethods().isEmpty())
        return m_fcitx.get();
    if (m_ibus && !m_ibus->InstalledInputMethods().isEmpty())
        return m_ibus.get();
    return nullptr;
}

std::unique_ptr<InputMethodService> DetectInputMethodService()
{
    if (!InputMethodService::SystemLocaleIsDoubleByte())
        return std::make_unique<InputMethodNone>();
    // Without a session bus both get an unconnected one: Fcitx then offers nothing, while IBus can
    // still be reached at its own address.
    const QDBusConnection sessionBus = SessionBusReachable() ? QDBusConnection::sessionBus() : QDBusConnection(QString());
    return std::make_unique<InputMethodDetection>(std::make_unique<InputMethodFcitx>(sessionBus), std::make_unique<InputMethodIBus>(sessionBus));
}
