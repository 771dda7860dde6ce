#pragma once

#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

namespace game {

/// Fixed names and values shared across the game. The advertising identifiers and the time service
/// address are settings: they start with the values below and `Configure` takes them from the
/// scene configuration, so that no account identifier is buried in the code.
class ConstantsManager {
public:
    /// The time service endpoint; only an https address is taken.
    static inline std::string TimeFromServer = "https://time.fishing.example/session/timestamp";
    /// The game's page in the store, opened by the rate-us actions; only an https address is taken.
    static inline std::string StoreUrl = "https://play.google.com/store/apps/details?id=com.fishing.casual";
    static inline const std::string SaveGame = "SaveGame";
    static inline const std::string SaveAchiev = "SaveAchiev";
    static inline const std::string folderName = "Saves";
    static inline const std::string fileExtension = ".ass";

    static inline const std::string SOUND_KEY = "Sound";
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = -1;
    static inline const std::string MUSIC_KEY = "Music";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = -1;
    static inline const std::string LOCALIZATION_KEY = "localization";

    // The advertising network's public test units: safe defaults that never earn or charge anything.
    static inline std::string AppIdAndroid = "ca-app-pub-3940256099942544~3347511713";
    static inline std::string InterstitialIdAndroid = "ca-app-pub-3940256099942544/1033173712";
    static inline std::string RewardedIdAndroid = "ca-app-pub-3940256099942544/5224354917";
    static inline std::string AppIdiOS = "ca-app-pub-3940256099942544~1458002511";
    static inline std::string InterstitialIdiOS = "ca-app-pub-3940256099942544/4411468910";
    static inline std::string RewardedIdiOS = "ca-app-pub-3940256099942544/1712485313";
    static inline std::string TestIdRewarded = "ca-app-pub-3940256099942544/5224354917";
    static inline std::string TestIdInterstital = "ca-app-pub-3940256099942544/1033173712";

    /// Reads the "constants" section of the scene configuration; absent keys keep their values.
    static void Configure(engine::JsonReader reader);
    /// "https://" (any letter case) followed by a host: the time is only asked of a secure address.
    static bool IsSecureUrl(std::string_view url);
};

}  // namespace game
