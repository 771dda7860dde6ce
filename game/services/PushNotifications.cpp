/*
 * Schedules a repeating reminder that quotes the player's maximum profit. InitializeNotifications
 * clears what was scheduled, rebuilds the text from the localized pattern and the game data, and
 * hands it to CreateNotification, which sends it and stores the returned id in the game data.
 */
#include "game/services/PushNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "game/core/CultureNumber.h"
#include "game/core/DataManagerScript.h"
#include "game/core/DecimalSeparators.h"
#include "game/core/GameDataScript.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "sdk/notifications/Notifications.h"

namespace game {

// A scene that ends frees its components without destroying them: the class-wide instance must not
// keep pointing at a freed one.
PushNotifications::~PushNotifications() {
    if (Instance == this) Instance = nullptr;
}

void PushNotifications::Awake() {
    Instance = this;
}

void PushNotifications::Start() {
    RefreshGameData();
}

void PushNotifications::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PushNotifications::InitializeNotifications() {
    engine::Log::Info("InitializeNotifications InitializeNotifications InitializeNotifications");
    const engine::Clock* clock = GetScene().GetServices().clock;
    // Tested before anything is cancelled, so without a clock the reminders already scheduled stay
    // as they are.
    if (!notifications || !clock) return;
    notifications->CancelAllNotifications();
    notifications->DeleteNotificationChannel(ChannelId);
    // The data manager may have appeared since Start; if there is still no game data, the text
    // quotes 0.
    RefreshGameData();
    const std::string title = LocalizationManager::GetTextByKey(kTitleKey);
    const std::string text =
        ReminderText(LocalizationManager::GetTextByKey(kTextKey), gameData ? gameData->CurrentMaxProfit : 0.0,
                     DecimalSeparators::ForDevice(GetScene()));
    // The channel was deleted above, and it must exist again before a notification is sent to it.
    notifications->RegisterNotificationChannel(
        {ChannelId, ChannelTitle, ChannelDescription, ChannelPushImportance});
    CreateNotification(title, text, clock->LocalNow() + kDelaySeconds);
}

void PushNotifications::CreateNotification(const std::string& title, const std::string& text,
                                           std::int64_t fireTime) {
    if (!notifications) return;
    const int id = notifications->SendNotification(
        {title, text, kSmallIcon, kLargeIcon, fireTime, kRepeatSeconds, true}, ChannelId);
    if (gameData) gameData->IdentifierForPush = id;
}

// The dollar sign is added here, so a translated pattern needs only {0}.
std::string PushNotifications::ReminderText(const std::string& pattern, double maxProfit,
                                            char decimalSeparator) {
    return TextFormat::ReplaceAll(pattern, "{0}", "$" + CultureNumber::Double(maxProfit, decimalSeparator));
}

// Points at the manager's own data rather than a copy, so the id stored through it lands there;
// without a manager the earlier pointer stays.
void PushNotifications::RefreshGameData() {
    if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
}

}  // namespace game
