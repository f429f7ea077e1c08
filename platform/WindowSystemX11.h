#pragma once

#include "components/core/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QSet>
#include <QSize>

#include <xcb/xcb.h>

class QEventLoop;

#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// The window system of an X11 desktop, spoken through the toolkit's own connection to the X
// server, following the ICCCM and the freedesktop.org window-manager hints (EWMH).
class WindowSystemX11 : public WindowSystem, public QAbstractNativeEventFilter {
public:
    explicit WindowSystemX11(xcb_connection_t* connection);
    ~WindowSystemX11() override;
    WindowSystemX11(const WindowSystemX11&) = delete;
    WindowSystemX11& operator=(const WindowSystemX11&) = delete;

    // The toolkit's connection when the program runs on X11; null elsewhere.
    static xcb_connection_t* ToolkitConnection();

    // Names the program's entry by the window's icon text in both the old (WM_ICON_NAME) and the
    // new property; any other window asks to be left out of the task list and the pager. The
    // window manager drops _NET_WM_STATE when a window is withdrawn, so this is done before
    // every mapping.
    void PrepareMapping(QWidget& window, TaskListEntry entry) override;
    // Asks the window manager with _NET_REQUEST_FRAME_EXTENTS, which creates the window
    // system's window; the request leaves with the toolkit's next flush.
    void AskFrame(QWidget& window) override;
    // Waits for the window manager to set _NET_FRAME_EXTENTS on the window, with the events
    // that come meanwhile processed, then reads it.
    std::optional<layout::Size> FrameBeforeMapping(QWidget& window) override;
    // The toolkit maps a new shared-memory segment for the backing store each time a window
    // outgrows the old one, and the paint that follows faults it in a page at a time, which is
    // most of what a window resized by the user costs; the whole segment is faulted in with one
    // call instead. Memory readied before is not asked about again: a window repainted at every
    // movement of a dragged divider would pay a system call each time.
    void BeforeWindowPaint(QWidget& window) override;
    // A window that grows by a pixel at a time, as one resized by the user does, would get a new
    // segment, faulted in anew, for every pixel. The toolkit keeps a segment for any image from
    // half of it to all of it, so a growing window's backing store is asked once for an image of
    // a larger area, rounded up to whole bands, and the toolkit's own resize to the window's
    // size that follows keeps that segment.
    void WindowResized(QWidget& window) override;

    // The image a window of this size reserves its backing store with when it grows: an eighth
    // more than its area, rounded up to whole bands, in rows of a fixed width (the segment counts
    // bytes only), so that every size in the same band asks for the very same image.
    static QSize ReservedImageSize(QSize windowSize);
    static constexpr int ReserveRowWidth{1024};
    static constexpr qint64 ReserveBandPixels{64 * 1024};

    // Faults in every page of the memory that is not in memory yet, ready for writing; memory
    // whose last page is in memory already (a segment painted before) is left alone. Answers
    // whether it faulted pages in.
    static bool PrefaultFreshMemory(const void* start, std::size_t size);

    // How long the window manager may take to answer: to tell a frame, or to let a hidden
    // window go.
    static constexpr int AnswerTimeoutMilliseconds{250};
    // How often, and for how long, a window whose mapping the window manager has not taken on
    // is mapped again.
    static constexpr int MapAgainMilliseconds{500};
    static constexpr int MapAgainAttempts{20};
    // The exit code of the loop that awaits an answer when an answer or the deadline ends it.
    static constexpr int AnswerLoopWoken{1};

    // xcb hands out replies allocated with malloc.
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };

private:
    using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

    // Every atom this class uses. They are interned together when it is made: one round trip to
    // the X server for all of them rather than one each.
    enum class Atom { NetSupported, WmState, NetWmState, NetWmStateSkipTaskbar, NetWmStateSkipPager, NetRequestFrameExtents, NetFrameExtents, Utf8String, Count };
    static constexpr std::array<const char*, static_cast<std::size_t>(Atom::Count)> AtomNames{
        "_NET_SUPPORTED", "WM_STATE", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_FRAME_EXTENTS", "UTF8_STRING"};

    // Sees the window manager's answers to AskFrame go by among the toolkit's events.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    PropertyReply Property(xcb_window_t window, xcb_atom_t property);
    // The toolkit reads the X server's events itself, so an answer of the window manager is
    // awaited by reading the property until `answered` takes it (a null reply: no such window).
    // Each read is a round trip; in between the window manager is given a moment. Null when
    // the time ran out.
    PropertyReply AwaitProperty(xcb_window_t window, xcb_atom_t property, const std::function<bool(const xcb_get_property_reply_t*)>& answered);
    xcb_atom_t AtomOf(Atom atom) const { return m_atoms[static_cast<std::size_t>(atom)]; }
    // Whether the running window manager lists the hint in _NET_SUPPORTED.
    bool Supported(xcb_atom_t hint);
    std::vector<xcb_atom_t> AtomList(xcb_window_t window, xcb_atom_t property);
    xcb_window_t Root() const;

    // Whether the window is on the screen or in the window manager's hands (iconic).
    bool Mapped(xcb_window_t window);
    // Maps the window again while it stays meant to be shown and no window manager took it on.
    void MapAgainIfLost(QWidget& window);

    // Readies the memory of the window's backing store unless it was the memory readied last.
    void ReadyBackingStore(const QWidget& window);

    xcb_connection_t* m_connection;
    std::array<xcb_atom_t, static_cast<std::size_t>(Atom::Count)> m_atoms{};
    // The windows mapped before; one that never was has no window-manager state to wait for.
    QSet<xcb_window_t> m_mappedWindows;
    // The windows whose frame was asked for and not told yet.
    QSet<xcb_window_t> m_framesAsked;
    // The loop that waits for an answer in FrameBeforeMapping, if one does.
    QEventLoop* m_answerLoop{nullptr};
    // The backing-store memory readied last. Memory mapped anew at the very same place and size
    // is taken for it; that paint then faults its pages in itself, as it would without this.
    const void* m_readiedStart{nullptr};
    qsizetype m_readiedSize{0};
};
