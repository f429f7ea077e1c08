#pragma once

#include "components/core/WindowSystem.h"

#include <QByteArray>
#include <QHash>

#include <xcb/xcb.h>

#include <vector>

// The window system of an X11 desktop, spoken through the toolkit's own connection to the X
// server, following the ICCCM and the freedesktop.org window-manager hints (EWMH).
class WindowSystemX11 : public WindowSystem {
public:
    explicit WindowSystemX11(xcb_connection_t* connection);

    // The toolkit's connection when the program runs on X11; null elsewhere.
    static xcb_connection_t* ToolkitConnection();

    // Names the program's entry by the window's icon text in both the old (WM_ICON_NAME) and the
    // new property; any other window asks to be left out of the task list and the pager. The
    // window manager drops _NET_WM_STATE when a window is withdrawn, so this is done before
    // every mapping.
    void PrepareMapping(QWidget& window, TaskListEntry entry) override;
    // Asks the window manager with _NET_REQUEST_FRAME_EXTENTS and reads _NET_FRAME_EXTENTS
    // from the window once it answers.
    std::optional<layout::Size> FrameBeforeMapping(QWidget& window) override;

    // How long a window manager that announces the frame request may take to answer it.
    static constexpr int FrameRequestTimeoutMilliseconds{250};

private:
    xcb_atom_t Atom(const char* name);
    // Whether the running window manager lists the hint in _NET_SUPPORTED.
    bool Supported(xcb_atom_t hint);
    std::vector<xcb_atom_t> AtomList(xcb_window_t window, xcb_atom_t property);
    xcb_window_t Root() const;

    xcb_connection_t* m_connection;
    QHash<QByteArray, xcb_atom_t> m_atoms;
};
