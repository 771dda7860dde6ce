/*
 * Stores channels by id with their importance forced into range, and finds the one a notification
 * is to be sent on.
 */
#include "sdk/notifications/NotificationChannels.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace sdk {

void NotificationChannels::Register(const NotificationChannel& channel) {
    NotificationChannel kept = channel;
    // 7 becomes 5 and -1 becomes 0; the copy is changed so that the warning can still name the
    // value asked for.
    kept.importance = std::clamp(channel.importance, NotificationChannel::kImportanceNone,
                                 NotificationChannel::kImportanceMax);
    if (kept.importance != channel.importance)
        engine::Log::Warning("notifications: channel '" + channel.id + "' importance " +
                             std::to_string(channel.importance) + " is outside 0..5; " +
                             std::to_string(kept.importance) + " is used");
    m_channels.insert_or_assign(kept.id, std::move(kept));
}

const NotificationChannel* NotificationChannels::ForSending(const std::string& id,
                                                            const std::string& what) const {
    const auto found = m_channels.find(id);
    // The pointer leads into the map: it stays valid while other channels come and go, but not
    // after this one is deleted.
    if (found != m_channels.end()) return &found->second;
    engine::Log::Warning("notifications: no channel '" + id + "' is registered; '" + what +
                         "' is not scheduled");
    return nullptr;
}

}  // namespace sdk
