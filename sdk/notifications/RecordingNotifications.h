#pragma once

#include "sdk/notifications/NotificationChannels.h"
#include "sdk/notifications/Notifications.h"
#include "sdk/notifications/PendingNotification.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace sdk {

/// Notifications for runs without a desktop: it keeps what is scheduled, so that scripts and tests
/// can see it, and shows nothing.
class RecordingNotifications final : public Notifications {
public:
    void CancelAllNotifications() override { m_pending.clear(); }
    void DeleteNotificationChannel(const std::string& channelId) override { m_channels.Delete(channelId); }
    void RegisterNotificationChannel(const NotificationChannel& channel) override {
        m_channels.Register(channel);
    }
    int SendNotification(const Notification& notification, const std::string& channelId) override;

    /// Everything scheduled and not cancelled, oldest first.
    const std::vector<PendingNotification>& Pending() const { return m_pending; }
    /// The pending notification (PendingNotification::State), null when there is none, and a list
    /// should there be several.
    nlohmann::json DumpState() const;

private:
    NotificationChannels m_channels;
    std::vector<PendingNotification> m_pending;
    int m_lastId = 0;
};

}  // namespace sdk
