#include "game/economy/UpgradeButtonsControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/UpgradeTables.h"

namespace game {

void UpgradeButtonsControl::Awake() {
    if (const engine::Resources* resources = GetScene().GetServices().resources) {
        UpgradeTables::ReadCoil(*resources, FishingLineArray);
        UpgradeTables::ReadHook(*resources, HookArray);
        UpgradeTables::ReadOfflineEarning(*resources, OfflineArray);
    }
    AllOfUpdates = static_cast<int>(FishingLineArray.CurrInfo.size());
}

void UpgradeButtonsControl::Start() {
    const DataManagerScript* manager = DataManagerScript::Instance();
    if (manager && manager->GameData.Tutorial)
        for (engine::GameObject* button : ActionButtonsGo) button->SetActive(false);
}

void UpgradeButtonsControl::LoadTextData(GameDataScript& GameData) {
    m_gameData = &GameData;
    FishingLineArray.State = GameData.fishingLineState;
    FishingLineArray.AllProductsBuyed = GameData.fishingLineProductsBuyed;
    HookArray.State = GameData.hookState;
    HookArray.AllProductsBuyed = GameData.hookProductsBuyed;
    OfflineArray.State = GameData.offlineEarningState;
    OfflineArray.AllProductsBuyed = GameData.offlineProductsBuyed;
    Announce(FishingLineArray);
    Announce(HookArray);
    const auto offlineLevel = static_cast<std::size_t>(OfflineArray.State);
    if (offlineLevel < OfflineArray.ArrOfflineData.size()) {
        currentMoneyPerSec = OfflineArray.ArrOfflineData[offlineLevel].MoneyPerSec;
        if (!OfflineArray.AllProductsBuyed) OfflineArray.ArrOfflineData[offlineLevel].done = true;
    }
}

void UpgradeButtonsControl::Announce(ArrayInfo& line) {
    if (!ProductToImprove.Empty())
        ProductToImprove.Raise(
            this, GameEventArgs("TypeFish", IntParam(line.Current().Ability), ObjectParam(line.TypeFish)));
    const auto level = static_cast<std::size_t>(line.State);
    if (level < line.CurrInfo.size()) line.CurrInfo[level].done = true;
}

}  // namespace game
