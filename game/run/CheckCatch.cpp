/*
 * Collects what the hook touches while the rod's direction is DirectionTop and keeps the haul
 * until the next cast. Each catch is listed, entered in the record if its kind is new, hung on the
 * hook's box, priced and sounded. EndCatching hands the lists to the sell dialog, and
 * StartCatching clears them, so the haul stays available between the two. The start and end calls
 * arrive through the rod's registration object, which Start looks up and Unregister leaves.
 */
#include "game/run/CheckCatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/ProfitForFish.h"
#include "game/population/FishDataScript.h"
#include "game/population/FishScript.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/ui/AudioManager.h"
#include "sdk/haptics/Haptics.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kWideHookSkin = 2;
constexpr float kWideHookX = 0.045f;

}  // namespace

engine::Collider2D* CheckCatch::HookCollider() const {
    return GetGameObject().Get<engine::BoxCollider2D>();
}

void CheckCatch::Awake() {
    // The picture, and the wide hook's nudge from its laid-out place, before the first frame's steps:
    // the rod takes the hook's place then as the one it returns to at every cast and run end.
    Hook = GetGameObject().Get<engine::SpriteRenderer>();
    DataManager = DataManagerScript::Instance();
    const int skin = DataManager ? DataManager->GameData.HookSkin : 0;
    // A skin number outside Hooks leaves the laid-out picture in place.
    if (Hook && skin >= 0 && static_cast<std::size_t>(skin) < Hooks.size())
        Hook->image = Hooks[static_cast<std::size_t>(skin)];
    if (skin == kWideHookSkin) GetTransform().Translate({kWideHookX, 0.0f});
}

void CheckCatch::Start() {
    audioManager = AudioManager::Instance();
    // The rod is searched for from this object upwards through its parents, and the nearest one
    // wins. Without a rod nothing is registered and no contact counts as a catch.
    for (engine::Transform* t = &GetTransform(); t && !Rod; t = t->Parent())
        Rod = t->GetGameObject().Get<RodScript>();
    if (Rod && Rod->InterfaceRegistration) {
        Rod->InterfaceRegistration->RegisterStartCatching(this);
        Rod->InterfaceRegistration->RegisterEndCatching(this);
        m_registered = true;
    }
    maximumNumberOfFishToDisplay = 10;
    // Room for a big haul up front: hooking a fish during a run allocates nothing.
    constexpr std::size_t kHaulReserve = 128;
    ListFishesWithInfo.reserve(kHaulReserve);
    fishRareCost.reserve(kHaulReserve);
    tmpGO.reserve(kHaulReserve);
    LoadSpawnObjects();
}

void CheckCatch::LoadSpawnObjects() {
    if (!DataManager) return;
    // These point into the saved record itself, so an id added by Record goes straight into that
    // record.
    IdRegularFishes = &DataManager->GameData.RegularId;
    IdRareFishes = &DataManager->GameData.RareId;
    IdOceanRubbish = &DataManager->GameData.RubbishId;
}

void CheckCatch::OnDisable() {
    Unregister();
}

void CheckCatch::Unregister() {
    // The flag makes a repeated call do nothing, so each listener is removed once.
    if (!m_registered || !Rod || !Rod->InterfaceRegistration) return;
    m_registered = false;
    Rod->InterfaceRegistration->UnregisterStartCatching(this);
    Rod->InterfaceRegistration->UnregisterEndCatching(this);
}

void CheckCatch::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts in any other direction are ignored, so fish touched on the way down are not caught.
    if (!Rod || Rod->Direction != DirectionRod::DirectionTop) return;
    FishScript* fish = other.GetGameObject().Get<FishScript>();
    if (!fish || !fish->FishData) return;
    if (haptics) haptics->Vibrate(kVibrationMilliseconds);
    AmountCaught += 1;
    const std::shared_ptr<FishDataScript>& data = fish->FishData;
    switch (data->Type) {
        case FishType::TypeRegular:
            ListFishesWithInfo.push_back(fish);
            Record(data, IdRegularFishes);
            break;
        case FishType::TypeRare:
            // Rare fish go into the common list as well as this price list, and EndCatching passes
            // both to the dialog.
            fishRareCost.push_back(data->ProfitPerCatch);
            Record(data, IdRareFishes);
            ListFishesWithInfo.push_back(fish);
            break;
        case FishType::TypeGarbage:
            ListFishesWithInfo.push_back(fish);
            Record(data, IdOceanRubbish);
            break;
        case FishType::TypeAll:
            break;
    }
    if (BoxForCaughtFish) {
        fish->GetTransform().SetParent(BoxForCaughtFish, true);
        const auto& hanging = BoxForCaughtFish->Children();
        // At most ten catches stay visible. Starting from an empty box, the eleventh makes the
        // size 11 and hides child 0, and the twelfth hides child 1. Hidden fish remain children,
        // which is why the index moves on by one each time instead of staying at 0.
        if (static_cast<int>(hanging.size()) > maximumNumberOfFishToDisplay &&
            static_cast<std::size_t>(numberOfExtraFish) < hanging.size()) {
            engine::GameObject& oldest =
                hanging[static_cast<std::size_t>(numberOfExtraFish)]->GetGameObject();
            oldest.SetActive(false);
            tmpGO.push_back(oldest);
            numberOfExtraFish += 1;
        }
    }
    ShowPrice(*fish);
    fish->TheFishCaught(fish->GetTransform());
    // This return ends the method when sound is off, so a step that must run for every catch
    // belongs above it. Garbage makes no sound.
    if (!audioManager || !AudioManager::IsOn(ConstantsManager::SOUND_KEY)) return;
    if (data->Type == FishType::TypeRegular) audioManager->PlaySound("Catch", false);
    if (data->Type == FishType::TypeRare) audioManager->PlaySound("RareCatch", false);
}

void CheckCatch::ShowPrice(const FishScript& fish) {
    if (!GoCurrentCost || !DataManager) return;
    const GameDataScript& record = DataManager->GameData;
    // The price goes through HaulTotal with the record's two profit settings, so the label is not
    // simply the raw ProfitPerCatch.
    const double price = DialogCaughtFishControl::HaulTotal(fish.FishData->ProfitPerCatch,
                                                            record.MoreProfit20, record.MoreProfit50);
    if (GoCurrentCost->ShowCostAnim(price)) GoCurrentCost->MoveTo(fish.GetTransform().Position());
}

void CheckCatch::Record(const std::shared_ptr<FishDataScript>& data, std::vector<int>* ids) {
    // An id already in the record is skipped, so ListData gains a kind only on its first catch,
    // and a second fish of that kind in the same haul adds nothing.
    if (!ids || std::find(ids->begin(), ids->end(), data->Id) != ids->end()) return;
    ids->push_back(data->Id);
    ListData.push_back(data);
    ShowNewFishPopup = true;
}

// Takes the newest catches first and stops early if count exceeds the list. An entry whose fish no
// longer exists is still removed and counts as one. The rare prices and AmountCaught stay as they
// are.
void CheckCatch::RemoveUnnecessary(int count) {
    for (int i = 0; i < count && !ListFishesWithInfo.empty(); ++i) {
        if (FishScript* fish = ListFishesWithInfo.back().Get()) fish->GetGameObject().SetActive(false);
        ListFishesWithInfo.pop_back();
    }
}

void CheckCatch::StartCatching() {
    // Fish hidden to limit the display are made active again before the list is cleared, since
    // tmpGO is what remembers them. References whose object is gone are passed over.
    for (const engine::Ref<engine::GameObject>& hidden : tmpGO)
        if (engine::GameObject* alive = hidden.Get()) alive->SetActive(true);
    tmpGO.clear();
    ListFishesWithInfo.clear();
    fishRareCost.clear();
    // The spawner, notified before us, has taken its regular fish back: what hangs here now is the
    // last haul's rare fish and rubbish.
    if (BoxForCaughtFish)
        for (engine::Transform* child : BoxForCaughtFish->Children())
            GetScene().Destroy(child->GetGameObject());
    AmountCaught = 0;
    if (DownEffect) DownEffect->Play();
    if (CommonEffect) CommonEffect->Play();
    if (UpEffect) UpEffect->Stop();
}

void CheckCatch::EndCatching() {
    if (CommonEffect) CommonEffect->Stop();
    if (DialogCaughtFishControllerScr)
        DialogCaughtFishControllerScr->DisplayInfo(ListFishesWithInfo, fishRareCost);
    // The next haul starts hiding from child 0 again; a leftover index would skip the oldest fish.
    numberOfExtraFish = 0;
}

}  // namespace game
