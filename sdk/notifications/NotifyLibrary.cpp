/*
 * Binds the libnotify and GLib entry points to typed function pointers at run time. Open loads the
 * library and hands out a pointer to the one shared table, which Resolve fills by looking up each
 * symbol by name.
 */
#include "sdk/notifications/NotifyLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace sdk {
// The names are plain strings, so the compiler cannot match them to a member's type: each must
// name the function in that member's decltype. Usable is asked once, after the last lookup.
bool NotifyLibrary::Resolve(engine::SharedLibrary& library) {
    library.Find("notify_init", init);
    library.Find("notify_uninit", uninit);
    library.Find("notify_get_server_info", getServerInfo);
    library.Find("notify_get_server_caps", getServerCaps);
    library.Find("notify_notification_new", notificationNew);
    library.Find("notify_notification_set_urgency", setUrgency);
    library.Find("notify_notification_set_hint", setHint);
    library.Find("notify_notification_add_action", addAction);
    library.Find("notify_notification_show", show);
    library.Find("notify_notification_close", close);
    // GLib comes with libnotify, so its functions are found through it.
    library.Find("g_main_context_iteration", mainContextIteration);
    library.Find("g_object_unref", objectUnref);
    library.Find("g_object_get", objectGet);
    library.Find("g_list_free_full", listFreeFull);
    library.Find("g_free", free);
    library.Find("g_variant_new_boolean", variantNewBoolean);
    library.Find("g_clear_error", clearError);
    return library.Usable();
}

const NotifyLibrary* NotifyLibrary::Open(std::string& error) {
    // The soname of libnotify's ABI 4 (since 2010).
    static const auto opened = engine::SharedLibrary::Load<NotifyLibrary>({"libnotify.so.4"});
    // Overwritten on every call. A failed load stays in the static too, so later calls report it
    // without trying again.
    error = opened.error;
    return opened.functions.get();
}

}  // namespace sdk
