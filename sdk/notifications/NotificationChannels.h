#pragma once

#include "sdk/notifications/NotificationChannel.h"

#include <map>
#include <string>

namespace sdk {

/// The channels an application has registered, by id.
class NotificationChannels {
public:
    /// An importance outside 0..5 is logged and the nearer end is used.
    void Register(const NotificationChannel& channel);
    void Delete(const std::string& id) { m_channels.erase(id); }
    /// The channel `what` is to be sent on; null, with a log line, when no channel of that id is
    /// registered.
    const NotificationChannel* ForSending(const std::string& id, const std::string& what) const;

private:
    std::map<std::string, NotificationChannel, std::less<>> m_channels;
};

}  // namespace sdk
