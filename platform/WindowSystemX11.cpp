#include "platform/WindowSystemX11.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, WindowSystemX11::FreeReply>;

// ICCCM: the WM_STATE of a window that the window manager has let go.
constexpr uint32_t WithdrawnState = 0;

} // namespace

WindowSystemX11::WindowSystemX11(xcb_connection_t* connection) : m_connection{connection}
{
    std::array<xcb_intern_atom_cookie_t, AtomNames.size()> cookies{};
    for (std::size_t index = 0; index < AtomNames.size(); ++index)
        cookies[index] = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(AtomNames[index])), AtomNames[index]);
    for (std::size_t index = 0; index < AtomNames.size(); ++index) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookies[index], nullptr));
        m_atoms[index] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

WindowSystemX11::~WindowSystemX11()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool WindowSystemX11::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_framesAsked.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->atom == AtomOf(Atom::NetFrameExtents) && m_framesAsked.remove(notify->window) && m_answerLoop)
        m_answerLoop->exit(AnswerLoopWoken);
    return false;
}

xcb_connection_t* WindowSystemX11::ToolkitConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t WindowSystemX11::Root() const
{
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

WindowSystemX11::PropertyReply WindowSystemX11::Property(xcb_window_t window, xcb_atom_t property)
{
    return PropertyReply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
}

std::vector<xcb_atom_t> WindowSystemX11::AtomList(xcb_window_t window, xcb_atom_t property)
{
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

bool WindowSystemX11::Supported(xcb_atom_t hint)
{
    const std::vector<xcb_atom_t> supported = AtomList(Root(), AtomOf(Atom::NetSupported));
    return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

WindowSystemX11::PropertyReply WindowSystemX11::AwaitProperty(xcb_window_t window, xcb_atom_t property,
                                                              const std::function<bool(const xcb_get_property_reply_t*)>& answered)
{
    const QDeadlineTimer deadline(AnswerTimeoutMilliseconds);
    for (;;) {
        PropertyReply reply = Property(window, property);
        if (answered(reply.get()))
            return reply;
        if (deadline.hasExpired())
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WindowSystemX11::PrepareMapping(QWidget& window, TaskListEntry entry)
{
    const xcb_window_t id = window.winId();
    // 1. A window shown again soon after it was hidden may not be withdrawn yet: the window
    //    manager removes WM_STATE last when it lets a window go, after the properties it drops
    //    (_NET_WM_STATE among them). Set before that, ours would be dropped as well. A window
    //    mapped for the first time has no state to wait for.
    if (m_mappedWindows.contains(id)) {
        AwaitProperty(id, AtomOf(Atom::WmState), [](const xcb_get_property_reply_t* reply) {
            if (!reply || reply->type == XCB_ATOM_NONE)
                return true;
            const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            return reply->format == 32 && xcb_get_property_value_length(reply) >= 4 && state[0] == WithdrawnState;
        });
    }
    m_mappedWindows.insert(id);

    // 2. The task list. The requests leave with the mapping that follows: the toolkit flushes
    //    its connection once it has asked for the mapping.
    switch (entry) {
    case TaskListEntry::Program: {
        // The toolkit sets only _NET_WM_ICON_NAME from the icon text; task lists that read the
        // ICCCM name get it here. Latin-1 where it fits, as the ICCCM's STRING asks.
        const QString name = window.windowIconText();
        const bool latin1 = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x100; });
        const QByteArray bytes = latin1 ? name.toLatin1() : name.toUtf8();
        const xcb_atom_t type = latin1 ? xcb_atom_t{XCB_ATOM_STRING} : AtomOf(Atom::Utf8String);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, type, 8, static_cast<uint32_t>(bytes.size()),
                            bytes.constData());
        break;
    }
    case TaskListEntry::None: {
        // Before mapping the client sets _NET_WM_STATE itself; the toolkit adds its own states
        // to what it finds there.
        const xcb_atom_t stateProperty = AtomOf(Atom::NetWmState);
        std::vector<xcb_atom_t> states = AtomList(id, stateProperty);
        for (const xcb_atom_t skip : {AtomOf(Atom::NetWmStateSkipTaskbar), AtomOf(Atom::NetWmStateSkipPager)})
            if (std::find(states.begin(), states.end(), skip) == states.end())
                states.push_back(skip);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, stateProperty, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()),
                            states.data());
        break;
    }
    }

    // 3. A window manager that is starting up as the window is mapped (both started at login,
    //    say) can take the map request and never act on it: the window would stay unmapped, and
    //    the program invisible, for good.
    MapAgainIfLost(window);
}

bool WindowSystemX11::Mapped(xcb_window_t window)
{
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    if (!attributes)
        return true; // Gone: nothing to map.
    if (attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return true;
    const PropertyReply state = Property(window, AtomOf(Atom::WmState));
    return state && state->type != XCB_ATOM_NONE;
}

void WindowSystemX11::MapAgainIfLost(QWidget& window)
{
    // Asked again, a window manager that has the request already takes it for the same one.
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto* timer = new QTimer(&window);
    timer->setInterval(MapAgainMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, &window, attempts = 0]() mutable {
        if (!window.isVisible() || Mapped(id) || ++attempts > MapAgainAttempts) {
            timer->deleteLater();
            return;
        }
        xcb_map_window(m_connection, id);
        xcb_flush(m_connection);
    });
    timer->start();
}

void WindowSystemX11::AskFrame(QWidget& window)
{
    // A window manager that does not know the request leaves it unanswered; FrameBeforeMapping
    // tells the two apart. The decoration hints are set already: the toolkit sets them when it
    // creates the native window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = AtomOf(Atom::NetRequestFrameExtents);
    xcb_send_event(m_connection, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    m_framesAsked.insert(id);
}

std::optional<layout::Size> WindowSystemX11::FrameBeforeMapping(QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    // 1. Only a window manager that announces the request answers it. The answer is awaited
    //    with the toolkit's events processed meanwhile (not the user's): a window manager may
    //    send a configure notification of the window's geometry at the moment of asking along
    //    with it (openbox does), which is then taken while the window is still hidden, and the
    //    showing sets the geometry again. Taken after the mapping, it would move the controls.
    if (m_framesAsked.contains(id)) {
        const xcb_atom_t request = AtomOf(Atom::NetRequestFrameExtents);
        if (request == XCB_ATOM_NONE || !Supported(request)) {
            m_framesAsked.remove(id);
            return std::nullopt;
        }
        const QDeadlineTimer deadline(AnswerTimeoutMilliseconds);
        while (m_framesAsked.contains(id) && !deadline.hasExpired()) {
            QEventLoop loop;
            QEventLoop* const outer = std::exchange(m_answerLoop, &loop);
            QTimer::singleShot(deadline.remainingTime(), &loop, [&loop] { loop.exit(AnswerLoopWoken); });
            const int ended = loop.exec(QEventLoop::ExcludeUserInputEvents);
            m_answerLoop = outer;
            // Woken by an answer (perhaps for another window) or by the deadline, it waits on;
            // ended otherwise, the program is ending, and no loop would run any more.
            if (ended != AnswerLoopWoken)
                break;
        }
        if (m_framesAsked.remove(id))
            return std::nullopt;
    }

    // 2. The answer is the property on the window: left, right, top, bottom.
    const PropertyReply reply = Property(id, AtomOf(Atom::NetFrameExtents));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * sizeof(uint32_t))
        return std::nullopt;
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return layout::Size{static_cast<int>(extents[0] + extents[1]), static_cast<int>(extents[2] + extents[3])};
}

void WindowSystemX11::BeforeWindowPaint(QWidget& window)
{
    ReadyBackingStore(window);
}

void WindowSystemX11::ReadyBackingStore(const QWidget& window)
{
    QBackingStore* store = window.backingStore();
    // The raster backing store paints into an image over the segment's memory.
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (!image || image->isNull() || (image->constBits() == m_readiedStart && image->sizeInBytes() == m_readiedSize))
        return;
    m_readiedStart = image->constBits();
    m_readiedSize = image->sizeInBytes();
    PrefaultFreshMemory(m_readiedStart, static_cast<std::size_t>(m_readiedSize));
}

void WindowSystemX11::WindowResized(QWidget& window)
{
    QBackingStore* store = window.isVisible() ? window.backingStore() : nullptr;
    if (!store)
        return;
    const QSize size = window.size();
    const QSize current = store->size();
    // A window that does not grow fits where it is.
    if (qint64{size.width()} * size.height() <= qint64{current.width()} * current.height())
        return;
    store->resize(ReservedImageSize(size));
    ReadyBackingStore(window);
}

QSize WindowSystemX11::ReservedImageSize(QSize windowSize)
{
    const qint64 area = qint64{std::max(0, windowSize.width())} * std::max(0, windowSize.height());
    const qint64 bands = (area + area / 8 + ReserveBandPixels - 1) / ReserveBandPixels;
    return {ReserveRowWidth, static_cast<int>(bands * ReserveBandPixels / ReserveRowWidth)};
}

bool WindowSystemX11::PrefaultFreshMemory(const void* start, std::size_t size)
{
    if (size == 0)
        return false;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const auto lastPage = (reinterpret_cast<std::uintptr_t>(start) + size - 1) & ~(pageSize - 1);
    unsigned char resident = 0;
    if (mincore(reinterpret_cast<void*>(lastPage), pageSize, &resident) != 0 || (resident & 1) != 0)
        return false;
    // A kernel without it (before Linux 5.14) refuses; the paint then faults the pages in itself.
    return madvise(reinterpret_cast<void*>(first), lastPage + pageSize - first, MADV_POPULATE_WRITE) == 0;
}
