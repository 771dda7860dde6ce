#pragma once

#include "sdk/notifications/Notification.h"
#include "sdk/notifications/NotificationChannel.h"

#include <string>

namespace sdk {

/// The device's local notifications: channels, and notifications scheduled on them for a local time,
/// optionally repeating. Everything runs on the main thread.
class Notifications {
public:
    virtual ~Notifications() = default;

    /// Cancels every notification of the application, scheduled or shown.
    virtual void CancelAllNotifications() = 0;
    virtual void DeleteNotificationChannel(const std::string& channelId) = 0;
    /// Registers or replaces the channel of the same id.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` on a registered channel; returns its id (1 or more), or 0 when the
    /// channel is unknown (logged, nothing scheduled).
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
};

}  // namespace sdk
