#pragma once

#include <libnotify/notify.h>
#include <string>

namespace engine {
class SharedLibrary;
}  // namespace engine

namespace sdk {

/// libnotify, with the few GLib functions its callers need, opened at run time when the first
/// reminder is due rather than loaded with the game: it brings GIO and gdk-pixbuf, which the start of
/// the game does not need, and a machine without it still plays, with no reminders shown.
/// Opened once per process and never closed; main thread only.
class NotifyLibrary {
public:
    /// The library, or null when it cannot be opened; `error` then says why (the same text every call).
    static const NotifyLibrary* Open(std::string& error);

    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_get_server_info) getServerInfo = nullptr;
    decltype(&notify_get_server_caps) getServerCaps = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_set_urgency) setUrgency = nullptr;
    decltype(&notify_notification_set_hint) setHint = nullptr;
    decltype(&notify_notification_add_action) addAction = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&notify_notification_close) close = nullptr;
    decltype(&g_main_context_iteration) mainContextIteration = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_object_get) objectGet = nullptr;
    decltype(&g_list_free_full) listFreeFull = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_variant_new_boolean) variantNewBoolean = nullptr;
    decltype(&g_clear_error) clearError = nullptr;

    /// Finds every function in `library`; false, with the library saying which one, when any is missing.
    bool Resolve(engine::SharedLibrary& library);
};

}  // namespace sdk
