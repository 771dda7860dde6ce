#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace sdk {
class Notifications;
}

namespace game {

class GameDataScript;

/// The daily reminder: each time the game goes to the background it replaces the one pending local
/// notification with a fresh one, due two hours later and repeating daily, that quotes what two hours
/// of offline earnings bring (`GameDataScript::CurrentMaxProfit`).
class PushNotifications : public engine::Component {
public:
    static constexpr std::int64_t kDelaySeconds = 2 * 3600;
    static constexpr std::int64_t kRepeatSeconds = 86400;
    static constexpr const char* kTitleKey = "game_push_title";
    static constexpr const char* kTextKey = "game_push_descr";
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    GameDataScript* gameData = nullptr;
    static inline PushNotifications* Instance = nullptr;
    std::string ChannelId;
    std::string ChannelTitle;
    std::string ChannelDescription;
    int ChannelPushImportance = 3;
    /// The device's notifications (scene wiring); without one nothing is scheduled.
    sdk::Notifications* notifications = nullptr;

    PushNotifications() = default;
    PushNotifications(const PushNotifications&) = delete;
    PushNotifications& operator=(const PushNotifications&) = delete;
    ~PushNotifications() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Cancels what is pending and schedules the reminder two hours from now.
    void InitializeNotifications();
    /// Sends the reminder with these texts for `fireTime` (local seconds) on `ChannelId`; its id goes
    /// to `GameDataScript::IdentifierForPush`.
    void CreateNotification(const std::string& title, const std::string& text, std::int64_t fireTime);

    /// The reminder's text: `game_push_descr` with "{0}" as "$" and the amount in the culture's
    /// general number format.
    static std::string ReminderText(const std::string& pattern, double maxProfit, char decimalSeparator);

private:
    void RefreshGameData();
};

}  // namespace game
