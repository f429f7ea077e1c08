#include "platform/WindowSystemX11.h"

#include <QBackingStore>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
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

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, WindowSystemX11::FreeReply>;

// ICCCM: the WM_STATE of a window that the window manager has let go.
constexpr uint32_t WithdrawnState = 0;

} // namespace

WindowSystemX11::WindowSystemX11(xcb_connection_t* connection) : m_connection{connection} {}

xcb_connection_t* WindowSystemX11::ToolkitConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t WindowSystemX11::Atom(const char* name)
{
    const QByteArray key(name);
    if (const auto found = m_atoms.constFind(key); found != m_atoms.constEnd())
        return *found;
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(key.size()), name), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    if (atom != XCB_ATOM_NONE)
        m_atoms.insert(key, atom);
    return atom;
}

xcb_window_t WindowSystemX11::Root() const
{
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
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
    const std::vector<xcb_atom_t> supported = AtomList(Root(), Atom("_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

WindowSystemX11::PropertyReply WindowSystemX11::AwaitProperty(xcb_window_t window, xcb_atom_t property,
                                                              const std::function<bool(const xcb_get_property_reply_t*)>& answered)
{
    const QDeadlineTimer deadline(AnswerTimeoutMilliseconds);
    for (;;) {
        PropertyReply reply(
            xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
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
    //    (_NET_WM_STATE among them). Set before that, ours would be dropped as well.
    AwaitProperty(id, Atom("WM_STATE"), [](const xcb_get_property_reply_t* reply) {
        if (!reply || reply->type == XCB_ATOM_NONE)
            return true;
        const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        return reply->format == 32 && xcb_get_property_value_length(reply) >= 4 && state[0] == WithdrawnState;
    });

    // 2. The task list.
    switch (entry) {
    case TaskListEntry::Program: {
        // The toolkit sets only _NET_WM_ICON_NAME from the icon text; task lists that read the
        // ICCCM name get it here. Latin-1 where it fits, as the ICCCM's STRING asks.
        const QString name = window.windowIconText();
        const bool latin1 = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x100; });
        const QByteArray bytes = latin1 ? name.toLatin1() : name.toUtf8();
        const xcb_atom_t type = latin1 ? xcb_atom_t{XCB_ATOM_STRING} : Atom("UTF8_STRING");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, type, 8, static_cast<uint32_t>(bytes.size()),
                            bytes.constData());
        const QByteArray utf8 = name.toUtf8();
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, Atom("_NET_WM_ICON_NAME"), Atom("UTF8_STRING"), 8,
                            static_cast<uint32_t>(utf8.size()), utf8.constData());
        break;
    }
    case TaskListEntry::None: {
        // Before mapping the client sets _NET_WM_STATE itself; the toolkit adds its own states
        // to what it finds there.
        const xcb_atom_t stateProperty = Atom("_NET_WM_STATE");
        std::vector<xcb_atom_t> states = AtomList(id, stateProperty);
        for (const xcb_atom_t skip : {Atom("_NET_WM_STATE_SKIP_TASKBAR"), Atom("_NET_WM_STATE_SKIP_PAGER")})
            if (std::find(states.begin(), states.end(), skip) == states.end())
                states.push_back(skip);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, stateProperty, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()),
                            states.data());
        break;
    }
    }
    xcb_flush(m_connection);
}

std::optional<layout::Size> WindowSystemX11::FrameBeforeMapping(QWidget& window)
{
    // 1. Only a window manager that announces the request answers it.
    const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !Supported(request))
        return std::nullopt;

    // 2. Ask, with the window's decoration hints already set: the toolkit sets them when it
    //    creates the native window.
    const xcb_window_t id = window.winId();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(m_connection, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);

    // 3. The answer is the property on the window: left, right, top, bottom.
    const PropertyReply reply = AwaitProperty(id, Atom("_NET_FRAME_EXTENTS"), [](const xcb_get_property_reply_t* answer) {
        return answer && answer->type == XCB_ATOM_CARDINAL && answer->format == 32 && xcb_get_property_value_length(answer) == 4 * sizeof(uint32_t);
    });
    if (!reply)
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
