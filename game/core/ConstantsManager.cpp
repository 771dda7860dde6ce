/*
 * Copies the game's settings from a JSON section into static strings that start with built-in
 * values. The two addresses pass a check for https and length first, and a refused one leaves the
 * earlier value in place, while the identifiers are taken without a check. As the strings are
 * static, a call changes them for every user of the class.
 */
#include "game/core/ConstantsManager.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// An address longer than this is no store page or service endpoint, but a mistake in the file.
constexpr std::size_t kMaxUrlLength = 2048;

void ReadSecureUrl(engine::JsonReader& reader, const char* key, std::string& url) {
    // Starts from the current setting, so an absent key just puts that value through the check
    // again.
    std::string read = url;
    reader.Read(key, read);
    if (ConstantsManager::IsSecureUrl(read) && read.size() <= kMaxUrlLength)
        url = read;
    else
        engine::Log::Warning(reader.Path() + "." + key + ": \"" + read.substr(0, 200) +
                             "\" is not an https address of at most " + std::to_string(kMaxUrlLength) +
                             " characters; using " + url);
}

}  // namespace

void ConstantsManager::Configure(engine::JsonReader reader) {
    ReadSecureUrl(reader, "TimeFromServer", TimeFromServer);
    ReadSecureUrl(reader, "StoreUrl", StoreUrl);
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
