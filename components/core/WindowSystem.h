#pragma once

#include "layout/Geometry.h"

#include <memory>
#include <optional>

class QWidget;

// What a form's window needs from the desktop's window manager beyond what the toolkit asks for
// every window: whether the window stands in the task list, and the frame it will get, known
// before the window is first shown so that its controls are arranged once, for the client area
// it really has.
//
// This base offers nothing: it changes no window and knows no frame, as on a window system
// without a window manager (and in tests). The desktop's own implementation lives with the
// platform code, which installs it at start-up.
class WindowSystem {
public:
    // The program has one entry in the task list, carried by the main form's window under the
    // window's icon text; every other window stays out of the task list and the pager.
    enum class TaskListEntry { Program, None };

    virtual ~WindowSystem() = default;

    // Called each time a form's window is about to be mapped: the native window exists and is
    // not on the screen yet.
    virtual void PrepareMapping(QWidget& /*window*/, TaskListEntry /*entry*/) {}
    // Asks the window manager for the frame it will put around the window, before the window is
    // first mapped. The program goes on with its own work while the window manager answers.
    virtual void AskFrame(QWidget& /*window*/) {}
    // The answer to AskFrame, waited for if it has not come yet, before the window is mapped for
    // the first time: outer size less client size. None when it cannot be told.
    virtual std::optional<layout::Size> FrameBeforeMapping(QWidget& /*window*/) { return std::nullopt; }
    // Called as a form's window begins to paint, before anything is drawn into its backing
    // store, so that the store's memory can be readied in one go where that is cheaper than
    // the paint touching it page by page.
    virtual void BeforeWindowPaint(QWidget& /*window*/) {}
    // Called when a form's window has taken a new size, before it is painted at that size.
    virtual void WindowResized(QWidget& /*window*/) {}

    // The one installed last, or this base.
    static WindowSystem& Current();
    // Replaces the current one and hands back the one it replaces (null if none was installed).
    static std::unique_ptr<WindowSystem> Install(std::unique_ptr<WindowSystem> windowSystem);
};
