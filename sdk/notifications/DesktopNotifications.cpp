#include "sdk/notifications/DesktopNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileReader.h"
#include "engine/platform/Platform.h"

#include <cstring>
#include <filesystem>
#include <libnotify/notify.h>
#include <string_view>
#include <system_error>

namespace sdk {
namespace {

constexpr const char* kTapAction = "default";

std::string ErrorText(const GError* error) {
    return error && error->message ? error->message : "no reason given";
}

bool ListHas(GList* texts, std::string_view wanted) {
    for (GList* item = texts; item; item = item->next)
        if (static_cast<const char*>(item->data) == wanted) return true;
    return false;
}

}  // namespace

DesktopNotifications::DesktopNotifications(Options options, const engine::Clock& clock,
                                           engine::Platform& platform)
    : m_options(std::move(options)), m_clock(clock), m_platform(platform) {
    engine::AtomicFile::RemoveLeftover(m_options.path);
    Load();
}

DesktopNotifications::~DesktopNotifications() {
    // A notification on screen stays there after the game ends, as on a phone.
    if (m_shown) g_object_unref(m_shown);
    if (m_initialised) notify_uninit();
}

void DesktopNotifications::CancelAllNotifications() {
    m_pending.reset();
    CloseShown();
    Keep();
}

int DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    const NotificationChannel* channel = m_channels.ForSending(channelId, notification.title);
    if (!channel) return 0;
    m_lastId = PendingNotification::IdAfter(m_lastId);
    m_pending = PendingNotification{m_lastId, channelId, channel->importance, notification};
    Keep();
    return m_lastId;
}

void DesktopNotifications::OnUpdate(float /*deltaTime*/) {
    if (m_initialised)
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    if (!m_pending) return;
    const std::int64_t now = m_clock.LocalNow();
    if (now < m_pending->notification.fireTime) return;
    // A notification that falls due while the player looks at the game, or while it was not
    // running, would tell them nothing: it waits for its next repeat.
    if (InBackground()) Show(*m_pending);
    if (const std::optional<std::int64_t> next = m_pending->NextFireAfter(now))
        m_pending->notification.fireTime = *next;
    else
        m_pending.reset();
    Keep();
}

unsigned DesktopNotifications::ShownServerId() const {
    if (!m_shown) return 0;
    guint id = 0;
    g_object_get(m_shown, "id", &id, nullptr);
    return id;
}

bool DesktopNotifications::ConnectToServer() {
    if (m_server == Server::Answered) return true;
    if (!m_initialised) m_initialised = notify_init(m_options.appName.c_str()) != FALSE;
    char* name = nullptr;
    if (!m_initialised || !notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
        if (m_server == Server::NotAsked)
            engine::Log::Warning(
                "notifications: no notification service answers on the session bus; "
                "reminders stay scheduled in " +
                m_options.path + " but are not shown");
        m_server = Server::Silent;
        return false;
    }
    GList* capabilities = notify_get_server_caps();
    m_serverShowsActions = ListHas(capabilities, "actions");
    g_list_free_full(capabilities, g_free);
    if (!m_serverShowsActions)
        engine::Log::Warning(std::string("notifications: the notification service ") + (name ? name : "") +
                             " shows no actions; tapping a reminder cannot bring the window back");
    g_free(name);
    m_server = Server::Answered;
    return true;
}

void DesktopNotifications::Show(const PendingNotification& pending) {
    if (pending.importance == NotificationChannel::kImportanceNone || !ConnectToServer()) return;
    CloseShown();
    const Notification& notification = pending.notification;
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(),
                                m_options.iconPath.empty() ? nullptr : m_options.iconPath.c_str());
    notify_notification_set_urgency(shown, pending.importance < NotificationChannel::kImportanceDefault
                                               ? NOTIFY_URGENCY_LOW
                                               : NOTIFY_URGENCY_NORMAL);
    if (!notification.autoCancel)
        notify_notification_set_hint(shown, "resident", g_variant_new_boolean(TRUE));
    if (m_serverShowsActions)
        notify_notification_add_action(shown, kTapAction, m_options.openLabel.c_str(), &OnTapped, this,
                                       nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        engine::Log::Warning("notifications: '" + notification.title +
                             "' could not be shown: " + ErrorText(error));
        g_clear_error(&error);
        g_object_unref(shown);
        return;
    }
    m_shown = shown;
    ++m_shownCount;
}

void DesktopNotifications::CloseShown() {
    if (!m_shown) return;
    // Gone already when the player closed it; nothing to report then.
    notify_notification_close(m_shown, nullptr);
    g_object_unref(m_shown);
    m_shown = nullptr;
}

void DesktopNotifications::Keep() const {
    if (m_pending) {
        const std::string error = engine::AtomicFile::Write(m_options.path, m_pending->FileText());
        if (!error.empty())
            engine::Log::Warning("notifications: the scheduled notification is not kept: " + error);
        return;
    }
    std::error_code error;
    std::filesystem::remove(m_options.path, error);
    if (error)
        engine::Log::Warning("notifications: cannot remove " + m_options.path + ": " + error.message());
}

void DesktopNotifications::Load() {
    const engine::FileReader::Outcome file =
        engine::FileReader::Read(m_options.path, PendingNotification::kMaxFileBytes);
    if (file.missing) return;
    if (!file.Ok()) {
        engine::Log::Warning("notifications: " + m_options.path + ": " + file.error +
                             "; the kept notification is dropped");
        return;
    }
    m_pending =
        PendingNotification::FromFileText(std::string(file.bytes.begin(), file.bytes.end()), m_options.path);
    if (m_pending) m_lastId = m_pending->id;
}

void DesktopNotifications::OnTapped(_NotifyNotification* /*notification*/, char* action, void* self) {
    if (!action || std::strcmp(action, kTapAction) != 0) return;
    engine::Log::Info("notifications: the reminder was tapped; the window comes back");
    static_cast<DesktopNotifications*>(self)->m_platform.RequestWindowToFront();
}

}  // namespace sdk
