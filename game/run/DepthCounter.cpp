/*
 * Converts the tracked transform's height into the whole number shown on the depth label. Awake
 * finds the label, the rod and the saved record, then listens for upgrades. ChangeCurrentDepth
 * keeps the nominal depth current, and CheckCurrDepth redraws the label from it while the rod is
 * moving.
 */
#include "game/run/DepthCounter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/DataManagerScript.h"
#include "game/core/PropertyTypeForAchiev.h"
#include "game/core/Rounding.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/UpgradeItems.h"
#include "game/rewards/AchievementManager.h"
#include "game/run/RodScript.h"

#include <string>

namespace game {

void DepthCounter::Awake() {
    Instance = this;
    currentText = GetGameObject().Get<engine::Text>();
    if (TrackingObject) rodScript = TrackingObject->GetGameObject().Get<RodScript>();
    // Points into the manager's own record, so the write in ChangeCurrentDepth changes the saved
    // data directly.
    if (DataManagerScript* manager = DataManagerScript::Instance()) gameData = &manager->GameData;
    if (gameData) CurrDepth = gameData->currDepthDefault;
    if (UpgradeButtonsControlScript)
        UpgradeButtonsControlScript->ProductToImprove.Add(
            EventHandler::Bind<&DepthCounter::ChangeCurrentDepth>(*this));
}

void DepthCounter::OnApplicationQuit() {
    if (UpgradeButtonsControlScript)
        UpgradeButtonsControlScript->ProductToImprove.Remove(
            EventHandler::Bind<&DepthCounter::ChangeCurrentDepth>(*this));
}

void DepthCounter::OnDestroy() {
    OnApplicationQuit();
    if (Instance == this) Instance = nullptr;
}

void DepthCounter::ChangeCurrentDepth(EventHandler::Sender /*sender*/, const GameEventArgs& args) {
    const UpgradeItems* item = args.ObjectAs<UpgradeItems>();
    if (!item || *item != UpgradeItems::Coil) return;
    // A notification without a number keeps the old depth.
    CurrDepth = args.intParam.value_or(CurrDepth);
    if (gameData) gameData->currDepthDefault = CurrDepth;
    AchievementManager::SetValue(PropertyTypeForAchiev::ReachTheDepth, CurrDepth);
}

void DepthCounter::CheckCurrDepth() {
    if (!rodScript || !rodScript->StartMovementRod || !TrackingObject || RodScript::CurrentDepth == 0.0f)
        return;
    // Both the turning depth and the position are negative below the surface, so the signs cancel.
    // With a nominal depth of 30 and a turn at -15, kef is -2, and a height of -7.5 reads as 15. A
    // zero turning depth was turned away above, before this division.
    kef = static_cast<float>(CurrDepth) / RodScript::CurrentDepth;
    DisplayedDepth = Rounding::ToInt(static_cast<double>(TrackingObject->Position().y * kef));
    // The text is rebuilt only when the number changes.
    if (currentText && DisplayedDepth != m_shownDepth) {
        m_shownDepth = DisplayedDepth;
        currentText->text = std::to_string(DisplayedDepth);
    }
}

}  // namespace game
