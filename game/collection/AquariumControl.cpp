/*
 * Runs a museum tile from its showing to its tap. Each time it is enabled it takes its look from
 * isOpen, holds taps back for a moment and, if MuseumControl asked for it, scrolls its tab into
 * place. The scroll depends on state shared with the museum: the selected tab and that tab's
 * viewed flag must be right before the tile is enabled.
 */
#include "game/collection/AquariumControl.h"

#include "engine/core/GameObject.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/collection/MuseumControl.h"
#include "game/collection/NewFishPopUpControl.h"
#include "game/collection/WindowMuseum.h"
#include "game/collection/WindowNewFish.h"
#include "game/localization/LocalizationManager.h"
#include "game/population/FishDataScript.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

namespace game {

// A block 300 high with its top at -900, in content of 2000 seen through 800, gives (300 - 900) /
// 1200 + 1 = 0.5: the view moves down 600 and the block's top stands 300 below its upper edge.
std::optional<float> AquariumControl::ScrollTarget(float blockHeight, float blockY, float contentHeight,
                                                   float visibleHeight) {
    const float travel = contentHeight - visibleHeight;
    // The negated test also turns away a NaN height.
    if (!(travel > 0.0f)) return std::nullopt;
    return (blockHeight + blockY) / travel + 1.0f;
}

void AquariumControl::Awake() {
    if (!currentImg) currentImg = GetGameObject().Get<engine::Image>();
    if (!selfButton) selfButton = GetGameObject().Get<engine::Button>();
    if (selfButton) selfButton->AddListener([this] { OpenFishDescription(); });
}

void AquariumControl::OnEnable() {
    if (selfButton) selfButton->SetEnabled(isOpen);
    if (ClosedLook) ClosedLook->SetActive(!isOpen);
    if (FishName) FishName->text = LocalizationManager::GetTextByKey(isOpen && Data ? Data->Name : closedKey);
    if (currentImg) {
        currentImg->raycastTarget = false;
        StartSequence(AcceptTapsLater());
    }
    // Zero means not measured yet; the height must be filled in before ScrollIntoSight uses it.
    if (heightOfTheVisibleAreaMuseum == 0.0f && WindowMuseum && WindowMuseum->RegularScroll)
        heightOfTheVisibleAreaMuseum = WindowMuseum->RegularScroll->ViewportHeight();
    ScrollIntoSight();
}

engine::Sequence AquariumControl::AcceptTapsLater() {
    co_await engine::Seconds(kTapDelaySeconds);
    currentImg->raycastTarget = true;
}

void AquariumControl::ScrollIntoSight() {
    if (!RectAquariumBlock || !AllContentRect) return;
    const float h = RectAquariumBlock->size.y;
    // The block is pinned to the content's top edge; its top, measured upwards, is negative below it.
    const float y = -(RectAquariumBlock->position.y - h / 2.0f);
    // Only a block whose top lies more than its own height below the content's top needs a scroll;
    // for a nearer one the request stays set.
    if (!VerticalScroll || !(y < -h)) return;
    VerticalScroll = false;
    MuseumControl* museum = MuseumControl::I;
    if (!museum) return;
    bool& viewed = MuseumControl::ViewedFlag(museum->LastClickState);
    engine::ScrollRect* scroll = museum->TabOf(museum->LastClickState).scroll;
    if (viewed || !scroll) return;
    if (const std::optional<float> target =
            ScrollTarget(h, y, AllContentRect->size.y, heightOfTheVisibleAreaMuseum))
        scroll->TweenVerticalNormalizedPosition(*target, kScrollSeconds);
    // Set even when the content is too short to scroll, so that no other tile scrolls this tab
    // until MuseumControl clears the flag.
    viewed = true;
}

float AquariumControl::GetWidthAquarium() {
    const engine::UIRect* rect = GetGameObject().Get<engine::UIRect>();
    widthAquarium = rect ? rect->size.x : 0.0f;
    return widthAquarium;
}

void AquariumControl::ShowBadge(bool shown) {
    if (BadgeNew) BadgeNew->SetActive(shown);
}

bool AquariumControl::BadgeShown() const {
    return BadgeNew && BadgeNew->ActiveSelf();
}

void AquariumControl::OpenFishDescription() {
    if (!MuseumControl::DeActivateColliders.Empty()) MuseumControl::DeActivateColliders.Invoke();
    if (!isOpen) return;
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(kBackEntry);
    if (UIControl* windows = UIControl::Instance()) windows->OpenWindow(WindowNewFish::kId);
    if (NewFishPopUp && Data) NewFishPopUp->ShowDescription(*Data);
}

}  // namespace game
