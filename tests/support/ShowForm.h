#pragma once

#include "components/core/Form.h"

#include <QApplication>
#include <QTest>

// Shows a form and waits until it is the active window and the window system has told its frame,
// as a user would see it. The offscreen platform drops an activation asked for before the window
// is exposed, so it is asked again while waiting.
[[nodiscard]] inline bool ShowAndActivate(TForm& form)
{
    form.Show();
    return QTest::qWaitFor([&form] {
        if (QApplication::activeWindow() == form.Handle() && form.FrameKnown())
            return true;
        form.Handle()->activateWindow();
        return false;
    });
}
