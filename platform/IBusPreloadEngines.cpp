#include "platform/IBusPreloadEngines.h"

// GLib's headers name a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr const char* SchemaId = "org.freedesktop.ibus.general";
constexpr const char* Key = "preload-engines";

} // namespace

IBusPreloadEngines::IBusPreloadEngines(std::function<void()> onChanged) : m_onChanged{std::move(onChanged)}
{
    // Creating settings for a schema that is not installed aborts the program; look it up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, SchemaId, TRUE) : nullptr;
    if (!schema)
        return;
    const bool hasKey = g_settings_schema_has_key(schema, Key);
    if (hasKey) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        m_settings = settings;
        m_handler = g_signal_connect(settings, "changed::preload-engines", G_CALLBACK(+[](GSettings*, gchar*, gpointer self) {
                                         auto* engines = static_cast<IBusPreloadEngines*>(self);
                                         if (engines->m_onChanged)
                                             engines->m_onChanged();
                                     }),
                                     this);
        // A GSettings object reports changes only of keys that were read once.
        g_variant_unref(g_settings_get_value(settings, Key));
    }
    g_settings_schema_unref(schema);
}

IBusPreloadEngines::~IBusPreloadEngines()
{
    if (!m_settings)
        return;
    g_signal_handler_disconnect(m_settings, m_handler);
    g_object_unref(m_settings);
}

QStringList IBusPreloadEngines::Names() const
{
    QStringList names;
    if (!m_settings)
        return names;
    gchar** values = g_settings_get_strv(static_cast<GSettings*>(m_settings), Key);
    for (gchar** value = values; value && *value; ++value)
        names << QString::fromUtf8(*value);
    g_strfreev(values);
    return names;
}
