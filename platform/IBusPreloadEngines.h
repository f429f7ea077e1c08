#pragma once

#include <QStringList>

#include <functional>

// The IBus engines the user has enabled, in the user's order: the setting "preload-engines" of
// IBus ("org.freedesktop.ibus.general"), which IBus's own panel and set-up tool keep. Reading it
// does not ask IBus, so it is known even while the daemon is away.
class IBusPreloadEngines {
public:
    // onChanged is called, from the event loop, whenever the setting changes.
    explicit IBusPreloadEngines(std::function<void()> onChanged);
    ~IBusPreloadEngines();

    IBusPreloadEngines(const IBusPreloadEngines&) = delete;
    IBusPreloadEngines& operator=(const IBusPreloadEngines&) = delete;

    // Empty where IBus's settings are not installed.
    QStringList Names() const;

    // Passes a change of the setting on; called by GIO's signal.
    void NotifyChanged() const;

private:
    // A GSettings object, kept opaque here so that GLib's headers stay out of Qt code.
    void* m_settings{nullptr};
    unsigned long m_handler{0};
    std::function<void()> m_onChanged;
};
