#pragma once

#include "engine/core/Component.h"
#include "game/economy/ArrayInfo.h"
#include "game/economy/OfflineData.h"
#include "game/ui/EventList.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class GameDataScript;

/// The three upgrade lines behind the upgrade buttons: their level tables, the saved levels, and the
/// `ProductToImprove` notification that tells the rod and the depth counter about the fishing line and
/// the hook. The tables are read when the component is created, so `AllOfUpdates` is known before any
/// component's first frame.
class UpgradeButtonsControl : public engine::Component {
public:
    static inline int AllOfUpdates = 0;

    std::vector<engine::GameObject*> ActionButtonsGo;
    ArrayInfo FishingLineArray{UpgradeItems::Coil};
    ArrayInfo HookArray{UpgradeItems::Hook};
    OfflineData OfflineArray;
    float currentMoneyPerSec = 0.0f;
    /// Raised with a "TypeFish" record: `intParam` the line's new ability, `objectParam` its UpgradeItems.
    EventList ProductToImprove;

    void Awake() override;
    void Start() override;
    /// Takes the saved levels from the record and re-announces the line and hook levels.
    void LoadTextData(GameDataScript& GameData);

private:
    void Announce(ArrayInfo& line);

    GameDataScript* m_gameData = nullptr;
};

}  // namespace game
