#include "platform/IBusPreloadEngines.h"

#include <QLibrary>

#include <optional>
#include <type_traits>

// GLib's headers name a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr const char* SchemaId = "org.freedesktop.ibus.general";
constexpr const char* Key = "preload-engines";

// The part of GIO that reading the setting needs. GIO is loaded only here, when IBus is in use:
// linked to the program, it and the libraries it brings (mount, block devices, SELinux, FFI)
// would be loaded and relocated on every start, with or without IBus.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault{};
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup{};
    decltype(&g_settings_schema_has_key) schemaHasKey{};
    decltype(&g_settings_schema_unref) schemaUnref{};
    decltype(&g_settings_new_full) settingsNewFull{};
    decltype(&g_settings_get_value) settingsGetValue{};
    decltype(&g_settings_get_strv) settingsGetStrv{};
    decltype(&g_signal_connect_data) signalConnectData{};
    decltype(&g_signal_handler_disconnect) signalHandlerDisconnect{};
    decltype(&g_object_unref) objectUnref{};
    decltype(&g_variant_unref) variantUnref{};
    decltype(&g_strfreev) strfreev{};
};

// Null where GIO cannot be loaded; then IBus's settings count as not installed. The library
// stays loaded: the settings objects and the types GIO registers live as long as the program.
const Gio* LoadedGio()
{
    static const std::optional<Gio> gio = []() -> std::optional<Gio> {
        QLibrary library(QStringLiteral("gio-2.0"), 0);
        if (!library.load())
            return std::nullopt;
        Gio functions;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            complete = complete && function;
        };
        resolve(functions.schemaSourceGetDefault, "g_settings_schema_source_get_default");
        resolve(functions.schemaSourceLookup, "g_settings_schema_source_lookup");
        resolve(functions.schemaHasKey, "g_settings_schema_has_key");
        resolve(functions.schemaUnref, "g_settings_schema_unref");
        resolve(functions.settingsNewFull, "g_settings_new_full");
        resolve(functions.settingsGetValue, "g_settings_get_value");
        resolve(functions.settingsGetStrv, "g_settings_get_strv");
        resolve(functions.signalConnectData, "g_signal_connect_data");
        resolve(functions.signalHandlerDisconnect, "g_signal_handler_disconnect");
        resolve(functions.objectUnref, "g_object_unref");
        resolve(functions.variantUnref, "g_variant_unref");
        resolve(functions.strfreev, "g_strfreev");
        if (!complete)
            return std::nullopt;
        return functions;
    }();
    return gio ? &*gio : nullptr;
}

void OnSettingChanged(GSettings*, gchar*, gpointer self)
{
    static_cast<IBusPreloadEngines*>(self)->NotifyChanged();
}

} // namespace

IBusPreloadEngines::IBusPreloadEngines(std::function<void()> onChanged) : m_onChanged{std::move(onChanged)}
{
    const Gio* gio = LoadedGio();
    if (!gio)
        return;
    // Creating settings for a schema that is not installed aborts the program; look it up first.
    GSettingsSchemaSource* source = gio->schemaSourceGetDefault();
    GSettingsSchema* schema = source ? gio->schemaSourceLookup(source, SchemaId, TRUE) : nullptr;
    if (!schema)
        return;
    if (gio->schemaHasKey(schema, Key)) {
        GSettings* settings = gio->settingsNewFull(schema, nullptr, nullptr);
        m_settings = settings;
        m_handler = gio->signalConnectData(settings, "changed::preload-engines", G_CALLBACK(OnSettingChanged), this,
                                           nullptr, GConnectFlags{});
        // A GSettings object reports changes only of keys that were read once.
        gio->variantUnref(gio->settingsGetValue(settings, Key));
    }
    gio->schemaUnref(schema);
}

IBusPreloadEngines::~IBusPreloadEngines()
{
    if (!m_settings)
        return;
    const Gio* gio = LoadedGio();
    gio->signalHandlerDisconnect(m_settings, m_handler);
    gio->objectUnref(m_settings);
}

void IBusPreloadEngines::NotifyChanged() const
{
    if (m_onChanged)
        m_onChanged();
}

QStringList IBusPreloadEngines::Names() const
{
    QStringList names;
    if (!m_settings)
        return names;
    const Gio* gio = LoadedGio();
    gchar** values = gio->settingsGetStrv(static_cast<GSettings*>(m_settings), Key);
    for (gchar** value = values; value && *value; ++value)
        names << QString::fromUtf8(*value);
    gio->strfreev(values);
    return names;
}
