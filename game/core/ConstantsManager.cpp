#include "game/core/ConstantsManager.h"

#include "engine/io/JsonReader.h"

namespace game {

void ConstantsManager::Configure(engine::JsonReader reader) {
    reader.Read("TimeFromServer", TimeFromServer);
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
