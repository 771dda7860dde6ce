/*
 * Holds one scheduled notification in memory and mirrors it to a file after every change.
 * SendNotification fills m_pending, and OnUpdate compares its fire time with the local clock each
 * frame, shows it if the game is in the background, then reschedules or drops it. The notification
 * library is reached through a table of functions that stays null until Show first needs it, so
 * code using m_notify depends on m_initialised or m_shown being set. At most one notification is
 * held as shown, in m_shown, with a reference that this class releases.
 */
#include "sdk/notifications/DesktopNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileReader.h"
#include "engine/platform/Platform.h"
#include "sdk/notifications/NotifyLibrary.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace sdk {
namespace {

// The key given to addAction and compared again in OnTapped; the two must match.
constexpr const char* kTapAction = "default";

std::string ErrorText(const GError* error) {
    return error && error->message ? error->message : "no reason given";
}

// Compares text, not pointers. An empty GList is a null pointer, so it gives false.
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
    if (m_shown) m_notify->objectUnref(m_shown);
    // Comes after the unref, so the library is still initialised when the notification object is
    // released.
    if (m_initialised) m_notify->uninit();
}

void DesktopNotifications::CancelAllNotifications() {
    // With m_pending empty, Keep removes the file, so a restart does not bring the reminder back.
    // m_lastId stays, so numbering carries on.
    m_pending.reset();
    CloseShown();
    Keep();
}

int DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    // Looked up before anything changes: an unknown channel leaves the earlier notification and
    // its file as they were.
    const NotificationChannel* channel = m_channels.ForSending(channelId, notification.title);
    if (!channel) return 0;
    m_lastId = PendingNotification::IdAfter(m_lastId);
    // The importance is copied now, so registering the channel again later does not alter a
    // notification already scheduled.
    m_pending = PendingNotification{m_lastId, channelId, channel->importance, notification};
    Keep();
    return m_lastId;
}

void DesktopNotifications::OnUpdate(float /*deltaTime*/) {
    // FALSE means do not block: the loop handles the signals that are ready and ends when none is
    // left.
    if (m_initialised)
        while (m_notify->mainContextIteration(nullptr, FALSE)) {
        }
    if (!m_pending) return;
    const std::int64_t now = m_clock.LocalNow();
    // The exact second counts as due: with a fire time of 1000, 999 returns here and 1000 goes on.
    if (now < m_pending->notification.fireTime) return;
    // A notification that falls due while the player looks at the game, or while it was not
    // running, would tell them nothing: it waits for its next repeat.
    if (InBackground()) Show(*m_pending);
    if (const std::optional<std::int64_t> next = m_pending->NextFireAfter(now))
        m_pending->notification.fireTime = *next;
    else
        m_pending.reset();
    // Reached only when a notification was due, so the file is not rewritten every frame.
    Keep();
}

unsigned DesktopNotifications::ShownServerId() const {
    if (!m_shown) return 0;
    guint id = 0;
    // The null ends the property list. After CloseShown m_shown is null and the result is 0 again.
    m_notify->objectGet(m_shown, "id", &id, nullptr);
    return id;
}

bool DesktopNotifications::ConnectToServer() {
    // Only a success is final. After Silent, each later Show tries again, but the warning is not
    // repeated, because it is tied to NotAsked.
    if (m_server == Server::Answered) return true;
    std::string error;
    if (!m_notify) m_notify = NotifyLibrary::Open(error);
    if (!m_notify) {
        if (m_server == Server::NotAsked)
            engine::Log::Warning("notifications: libnotify cannot be opened (" + error +
                                 "); reminders stay scheduled in " + m_options.path + " but are not shown");
        m_server = Server::Silent;
        return false;
    }
    if (!m_initialised) m_initialised = m_notify->init(m_options.appName.c_str()) != FALSE;
    char* name = nullptr;
    if (!m_initialised || !m_notify->getServerInfo(&name, nullptr, nullptr, nullptr)) {
        if (m_server == Server::NotAsked)
            engine::Log::Warning(
                "notifications: no notification service answers on the session bus; "
                "reminders stay scheduled in " +
                m_options.path + " but are not shown");
        m_server = Server::Silent;
        return false;
    }
    GList* capabilities = m_notify->getServerCaps();
    m_serverShowsActions = ListHas(capabilities, "actions");
    // The list owns its strings, so both are freed together, after the search is done with them.
    m_notify->listFreeFull(capabilities, m_notify->free);
    if (!m_serverShowsActions)
        engine::Log::Warning(std::string("notifications: the notification service ") + (name ? name : "") +
                             " shows no actions; tapping a reminder cannot bring the window back");
    m_notify->free(name);
    m_server = Server::Answered;
    return true;
}

void DesktopNotifications::Show(const PendingNotification& pending) {
    // Importance is tested first, so a channel of level 0 does not even open the library.
    if (pending.importance == NotificationChannel::kImportanceNone || !ConnectToServer()) return;
    CloseShown();
    const Notification& notification = pending.notification;
    NotifyNotification* shown =
        m_notify->notificationNew(notification.title.c_str(), notification.text.c_str(),
                                  m_options.iconPath.empty() ? nullptr : m_options.iconPath.c_str());
    // Levels 1 and 2 become low urgency; 3, 4 and 5 all become normal.
    m_notify->setUrgency(shown, pending.importance < NotificationChannel::kImportanceDefault
                                    ? NOTIFY_URGENCY_LOW
                                    : NOTIFY_URGENCY_NORMAL);
    // The "resident" hint asks the server to keep the notification after its action is used.
    if (!notification.autoCancel) m_notify->setHint(shown, "resident", m_notify->variantNewBoolean(TRUE));
    // `this` comes back to OnTapped as `self`.
    if (m_serverShowsActions)
        m_notify->addAction(shown, kTapAction, m_options.openLabel.c_str(), &OnTapped, this, nullptr);
    GError* error = nullptr;
    if (!m_notify->show(shown, &error)) {
        engine::Log::Warning("notifications: '" + notification.title +
                             "' could not be shown: " + ErrorText(error));
        m_notify->clearError(&error);
        // The failed object is released here and m_shown stays null, since CloseShown has already
        // cleared it.
        m_notify->objectUnref(shown);
        return;
    }
    // Set only after success, so m_shown never refers to a notification the server refused.
    m_shown = shown;
    ++m_shownCount;
}

void DesktopNotifications::CloseShown() {
    if (!m_shown) return;
    // Gone already when the player closed it; nothing to report then.
    m_notify->close(m_shown, nullptr);
    m_notify->objectUnref(m_shown);
    // Cleared so that neither a second call nor the destructor releases the same reference again.
    m_shown = nullptr;
}

void DesktopNotifications::Keep() const {
    if (m_pending) {
        // An empty string means success. A failure is only logged, and the notification stays
        // scheduled in memory.
        const std::string error = engine::AtomicFile::Write(m_options.path, m_pending->FileText());
        if (!error.empty())
            engine::Log::Warning("notifications: the scheduled notification is not kept: " + error);
        return;
    }
    std::error_code error;
    // A file that does not exist is not an error for this overload, so cancelling with nothing
    // kept is silent.
    std::filesystem::remove(m_options.path, error);
    if (error)
        engine::Log::Warning("notifications: cannot remove " + m_options.path + ": " + error.message());
}

void DesktopNotifications::Load() {
    const engine::FileReader::Outcome file =
        engine::FileReader::Read(m_options.path, PendingNotification::kMaxFileBytes);
    // No file is the normal case when nothing was scheduled, so nothing is logged.
    if (file.missing) return;
    if (!file.Ok()) {
        engine::Log::Warning("notifications: " + m_options.path + ": " + file.error +
                             "; the kept notification is dropped");
        return;
    }
    m_pending =
        PendingNotification::FromFileText(std::string(file.bytes.begin(), file.bytes.end()), m_options.path);
    // Later ids follow on from the kept one. If its time passed while the game was closed, the
    // first OnUpdate treats it as due.
    if (m_pending) m_lastId = m_pending->id;
}

void DesktopNotifications::OnTapped(_NotifyNotification* /*notification*/, char* action, void* self) {
    // Runs from inside the main context loop in OnUpdate; a null or different action is ignored.
    if (!action || std::strcmp(action, kTapAction) != 0) return;
    engine::Log::Info("notifications: the reminder was tapped; the window comes back");
    static_cast<DesktopNotifications*>(self)->m_platform.RequestWindowToFront();
}

}  // namespace sdk
