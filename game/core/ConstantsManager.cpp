#include "game/core/ConstantsManager.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace game {

void ConstantsManager::Configure(engine::JsonReader reader) {
    std::string timeUrl = TimeFromServer;
    reader.Read("TimeFromServer", timeUrl);
    if (IsSecureUrl(timeUrl))
        TimeFromServer = timeUrl;
    else
        engine::Log::Warning(reader.Path() + ".TimeFromServer: \"" + timeUrl.substr(0, 200) +
                             "\" is not an https address; using " + TimeFromServer);
    reader.Read("AppIdAndroid", AppIdAndroid);
    reader.Read("InterstitialIdAndroid", InterstitialIdAndroid);
    reader.Read("RewardedIdAndroid", RewardedIdAndroid);
    reader.Read("AppIdiOS", AppIdiOS);
    reader.Read("InterstitialIdiOS", InterstitialIdiOS);
    reader.Read("RewardedIdiOS", RewardedIdiOS);
    reader.Read("TestIdRewarded", TestIdRewarded);
    reader.Read("TestIdInterstital", TestIdInterstital);
    reader.Finish();
}

}  // namespace game

namespace game {

bool ConstantsManager::IsSecureUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() > kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace game
