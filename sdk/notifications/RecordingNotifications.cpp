/*
 * Stands in for a desktop service by appending each accepted notification to a list that DumpState
 * reports as JSON.
 */
#include "sdk/notifications/RecordingNotifications.h"

#include <nlohmann/json.hpp>

namespace sdk {

int RecordingNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    const NotificationChannel* channel = m_channels.ForSending(channelId, notification.title);
    // 0 means refused: IdAfter gives only 1 to kMaxId, so no real id can be mistaken for it. A
    // refusal uses up no id.
    if (!channel) return 0;
    m_lastId = PendingNotification::IdAfter(m_lastId);
    m_pending.push_back({m_lastId, channelId, channel->importance, notification});
    return m_lastId;
}

nlohmann::json RecordingNotifications::DumpState() const {
    if (m_pending.empty()) return nullptr;
    if (m_pending.size() == 1) return m_pending.front().State();
    nlohmann::json all = nlohmann::json::array();
    for (const PendingNotification& pending : m_pending) all.push_back(pending.State());
    return all;
}

}  // namespace sdk
