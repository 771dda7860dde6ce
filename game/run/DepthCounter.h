#pragma once

#include "engine/core/Component.h"
#include "game/ui/EventHandler.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameDataScript;
class RodScript;
class UpgradeButtonsControl;

/// Shows the hook's depth in whole metres during a run, on a scale chosen per run so that the rod's
/// turning depth reads as the line's nominal depth; keeps that nominal depth up to date on line upgrades.
class DepthCounter : public engine::Component {
public:
    static inline DepthCounter* Instance = nullptr;

    GameDataScript* gameData = nullptr;
    engine::Text* currentText = nullptr;
    float kef = 0.0f;
    RodScript* rodScript = nullptr;
    int CurrDepth = 0;
    int DisplayedDepth = 0;
    engine::Transform* TrackingObject = nullptr;
    UpgradeButtonsControl* UpgradeButtonsControlScript = nullptr;

    void Awake() override;
    void Update() override { CheckCurrDepth(); }
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ChangeCurrentDepth(EventHandler::Sender sender, const GameEventArgs& args);
    void CheckCurrDepth();

private:
    int m_shownDepth = -1;
};

}  // namespace game
