#pragma once

#include "engine/core/FrameSystem.h"
#include "sdk/notifications/NotificationChannels.h"
#include "sdk/notifications/Notifications.h"
#include "sdk/notifications/PendingNotification.h"

#include <functional>
#include <optional>
#include <string>

struct _NotifyNotification;

namespace engine {
class Clock;
class Platform;
}  // namespace engine

namespace sdk {

class NotifyLibrary;

/// Local notifications on a desktop, through the session's notification server (libnotify). The one
/// scheduled notification is kept in a small file, so it survives a restart; a desktop has no
/// scheduler of its own, so it is shown only while the game still runs in the background at its
/// time (and then at every repeat). A tap on it brings the window back, where the server supports
/// actions. Stepped by the frame loop, which also delivers the server's signals on the main thread.
class DesktopNotifications final : public Notifications, public engine::FrameSystem {
public:
    struct Options {
        /// The file that keeps the scheduled notification.
        std::string path;
        /// The application's name as the notification server shows it.
        std::string appName;
        /// The application's icon (a file or an icon name); a desktop shows it for every icon name.
        std::string iconPath;
        /// The label of the action that brings the window back, for servers that show it.
        std::string openLabel = "Open";
    };
    /// Whether the game is out of the player's sight (minimised, unfocused) now.
    using BackgroundCheck = std::function<bool()>;

    /// Reads back the kept notification, if any; the notification server is asked for only when a
    /// notification is first due.
    DesktopNotifications(Options options, const engine::Clock& clock, engine::Platform& platform);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    /// Until it is set the game counts as in sight, and a notification falling due is not shown.
    void SetBackgroundCheck(BackgroundCheck inBackground) { m_inBackground = std::move(inBackground); }

    void CancelAllNotifications() override;
    void DeleteNotificationChannel(const std::string& channelId) override { m_channels.Delete(channelId); }
    void RegisterNotificationChannel(const NotificationChannel& channel) override {
        m_channels.Register(channel);
    }
    /// Replaces the scheduled notification: one application keeps one here.
    int SendNotification(const Notification& notification, const std::string& channelId) override;

    /// Delivers the server's signals (a tap), then shows a notification that has fallen due while
    /// the game is in the background and moves it to its next repeat (or drops it).
    void OnUpdate(float deltaTime) override;

    const std::optional<PendingNotification>& Pending() const { return m_pending; }
    /// How many notifications the server has shown, and the id it gave the last one (0 before any).
    int ShownCount() const { return m_shownCount; }
    unsigned ShownServerId() const;
    /// Whether the server answered and whether it shows actions; both false until it is first asked.
    bool ServerAnswered() const { return m_server == Server::Answered; }
    bool ServerShowsActions() const { return m_serverShowsActions; }

private:
    enum class Server { NotAsked, Answered, Silent };

    /// Opens libnotify and asks the server for its name and capabilities the first time; true when it
    /// answers.
    bool ConnectToServer();
    void Show(const PendingNotification& pending);
    void CloseShown();
    /// Writes the scheduled notification to its file, or removes the file when there is none.
    void Keep() const;
    void Load();
    bool InBackground() const { return m_inBackground && m_inBackground(); }
    /// The server's "default" action: the player tapped the notification.
    static void OnTapped(_NotifyNotification* notification, char* action, void* self);

    const Options m_options;
    const engine::Clock& m_clock;
    engine::Platform& m_platform;
    BackgroundCheck m_inBackground;
    NotificationChannels m_channels;
    std::optional<PendingNotification> m_pending;
    int m_lastId = 0;
    Server m_server = Server::NotAsked;
    bool m_serverShowsActions = false;
    const NotifyLibrary* m_notify = nullptr;  // opened when a reminder is first shown
    bool m_initialised = false;
    _NotifyNotification* m_shown = nullptr;
    int m_shownCount = 0;
};

}  // namespace sdk
