/*
 * Builds the vertical stack of sections, then keeps only the fish near the action awake. Start
 * measures the template and creates the sections in key order, and each new section is handed to
 * GenerateFishControl to be filled. From then on a boundary height follows the camera one pitch at
 * a time, and crossing it upwards wakes and sleeps sections by number. A cast wakes sections
 * through a delayed sequence instead. Both routes collect their fish through FishOfSection, which
 * reads the spawner's lists afresh each time. The section list and total height are static and are
 * also read by the spawner when it places rare fish and rubbish.
 */
#include "game/population/GenerateSections.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sequence/Awaiters.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/population/LayoutRect.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {
namespace {

constexpr double kWakeDelay = 1.0;

// CurrentFishScrip, when set, is the behaviour to switch in place of the script itself. Wake and
// Sleep must choose it the same way, or a fish would be left half awake.
void Wake(FishScript& fish) {
    FishScript& behaviour = fish.CurrentFishScrip ? *fish.CurrentFishScrip : fish;
    behaviour.SetEnabled(true);
    if (fish.CurrentCollider) fish.CurrentCollider->SetEnabled(true);
    if (fish.SkeletonAnim) fish.SkeletonAnim->paused = false;
    if (fish.CurrentRgbody2d) fish.CurrentRgbody2d->SetKinematic(false);
}

void Sleep(FishScript& fish) {
    // A caught fish hangs on the hook (or is being thrown): it stays as it is.
    if (fish.CatchedFish) return;
    if (fish.CurrentCollider) fish.CurrentCollider->SetEnabled(false);
    if (fish.SkeletonAnim) fish.SkeletonAnim->paused = true;
    // A kinematic body is not moved by gravity or forces, so a sleeping fish does not fall out of
    // its section.
    if (fish.CurrentRgbody2d) fish.CurrentRgbody2d->SetKinematic(true);
    FishScript& behaviour = fish.CurrentFishScrip ? *fish.CurrentFishScrip : fish;
    behaviour.SetEnabled(false);
}

}  // namespace

// CreateSection appends to TotalSections, so without this clearing a new scene's sections would
// follow stale pointers and their index would no longer match their key.
void GenerateSections::ResetClassState() {
    TotalSections.clear();
    HeightAllSections = 0.0f;
    NumberOfUpdates = 0;
}

// Reading the first section is enough, since CreateSection gives them all the template's size.
float GenerateSections::SectionHeight() {
    if (TotalSections.empty()) return 0.0f;
    const LayoutRect* rect = TotalSections.front()->Get<LayoutRect>();
    return rect ? rect->Height() : 0.0f;
}

void GenerateSections::Awake() {
    if (!mainCam) mainCam = engine::Camera::Main(GetScene());
    if (InterfaceRegistration)
        InterfaceRegistration->RegisterStartCatching(this);
    else
        engine::Log::Warning("GenerateSections: no listener registry, the sections will not wake at a cast");
}

void GenerateSections::OnDestroy() {
    if (InterfaceRegistration) InterfaceRegistration->UnregisterStartCatching(this);
}

float GenerateSections::CameraHeight() const {
    return mainCam ? mainCam->GetTransform().Position().y : 0.0f;
}

// Needs the spawner's Awake to have run, because creating a section spawns fish from the templates
// cached there. With no spawner or no template the count is 0 and nothing is created.
void GenerateSections::Start() {
    generateQueueScript = GetGameObject().Get<GenerateFishControl>();
    if (!generateQueueScript)
        engine::Log::Error("GenerateSections: no GenerateFishControl on " + Name() + ", no sections");
    if (SectionTemplate) {
        templateSize = SectionTemplate->size;
    } else {
        engine::Log::Error("GenerateSections: no section template, no sections");
    }
    if (!mainCam) engine::Log::Warning("GenerateSections: no main camera, tracking from height 0");
    offset = CameraHeight() - 0.5f * (OffsetBorder ? OffsetBorder->Height() : 0.0f);
    const int count =
        generateQueueScript && SectionTemplate ? static_cast<int>(generateQueueScript->FishPool.size()) : 0;
    // Whole-number division drops the remainder: 100 upgrades over 8 sections give 12. The test
    // keeps an empty pool from dividing by zero.
    NumberOfUpdates = count > 0 ? UpgradeButtonsControl::AllOfUpdates / count : 0;
    defaultOffset = offset;
    // For a pitch of 6, 5 sections and an extra shift of 2 this is -(30 + 2) = -32.
    HeightAllSections = -(templateSize.y * static_cast<float>(count) + static_cast<float>(OffsetFromCanvas));
    for (int key = 0; key < count; ++key) CreateSection(key);
}

// Copies the template's placement and rectangle, then moves the copy down by its place in the
// stack. That place comes from numberOfSectionCreated, while the key only names the section and
// files its fish.
void GenerateSections::CreateSection(int key) {
    if (!SectionTemplate) return;
    engine::GameObject& section = GetScene().Create("Section " + std::to_string(key), &GetGameObject());
    const engine::Transform& model = SectionTemplate->GetTransform();
    engine::Transform& placement = section.GetTransform();
    placement.SetLocalPosition(model.LocalPosition());
    placement.SetLocalRotation(model.LocalRotation());
    placement.SetLocalScale(model.LocalScale());
    LayoutRect& rect = section.Add<LayoutRect>();
    rect.size = SectionTemplate->size;
    rect.pivot = SectionTemplate->pivot;

    // Read after the local values are set, so it is the template's placement seen under this
    // parent. From world height 0, with a shift of 2 and a pitch of 6, the sections land at -2, -8
    // and -14.
    const engine::Vec2 world = placement.Position();
    placement.SetPosition({world.x, world.y - static_cast<float>(OffsetFromCanvas) -
                                        templateSize.y * static_cast<float>(numberOfSectionCreated)});
    ++numberOfSectionCreated;
    TotalSections.push_back(&section);
    // Comes last because the spawner parents the fish to the section, which must already be in its
    // final place.
    if (generateQueueScript) generateQueueScript->FillingRegularFish(section, key);
}

void GenerateSections::FixedUpdate() {
    if (TotalSections.empty()) return;
    const float y = CameraHeight();
    const int count = static_cast<int>(TotalSections.size());
    const float pitch = templateSize.y;
    // Going down only lowers the boundary and counts; no section is woken or put to sleep here.
    // The count stops at the number of sections.
    if (y < offset && indexOfSection < count) {
        // Only one boundary per step: a camera that jumps far is caught up over the next steps.
        offset -= pitch;
        ++indexOfSection;
        return;
    }
    // The boundary has to be a full pitch behind before it rises, so a camera hovering around one
    // height does not switch sections back and forth. It never rises once it is back at its
    // starting height.
    if (offset < defaultOffset && y > offset + pitch) {
        const int left = indexOfSection;
        indexOfSection = left - 1;
        // When the camera rises out of index 3, sections 0 and 1 are woken and section 2 is put to
        // sleep. Near the top some of these numbers are negative and are skipped.
        for (int s = left - 3; s <= left - 2; ++s)
            if (s >= 0 && s < count) EnableFishComponents(s);
        if (left - 1 >= 0 && left - 1 < count) DisableFishComponents(left - 1);
        offset += pitch;
        if (indexOfSection < 0) indexOfSection = 0;
    }
}

void GenerateSections::StartCatching() {
    StartSequence(EnableComponents());
}

engine::Sequence GenerateSections::EnableComponents() {
    // CurrentSection is read only after this wait, so a value set during that second still counts.
    co_await engine::Seconds(kWakeDelay);
    // Wide enough that the neighbours of any int, a damaged save's included, neither wrap nor stop.
    const std::int64_t current = RodScript::CurrentSection;
    const std::int64_t count = static_cast<std::int64_t>(TotalSections.size());
    // With 10 sections, a current section of 4 wakes 3 to 5, and 9 wakes 8 and 9.
    const std::int64_t last = std::min(current + 1, count - 1);
    for (std::int64_t s = std::max<std::int64_t>(current - 1, 0); s <= last; ++s)
        EnableFishComponents(static_cast<int>(s));
}

// Every call refills the same member vector, so a result must be used up before the next call.
const std::vector<FishScript*>& GenerateSections::FishOfSection(int section) {
    std::vector<FishScript*>& fish = m_sectionFish;
    fish.clear();
    if (!generateQueueScript) return fish;
    const auto regular = generateQueueScript->DictionaryWithRegularFishScript.find(section);
    // A section without a regular list yields nothing at all, even if a rare or rubbish group
    // carries its number.
    if (regular == generateQueueScript->DictionaryWithRegularFishScript.end()) {
        engine::Log::Warning("GenerateSections: section " + std::to_string(section) +
                             " has no regular fish list");
        return fish;
    }
    // References to destroyed fish are passed over but stay in the spawner's lists.
    const auto append = [&fish](const std::vector<engine::Ref<FishScript>>& list) {
        for (const engine::Ref<FishScript>& one : list)
            if (FishScript* alive = one.Get()) fish.push_back(alive);
    };
    append(regular->second);
    // The search stops at the first group with this number, as the spawner gives a section at most
    // one group of each kind per cast.
    for (const RareData& group : generateQueueScript->RarePool.RareData)
        if (group.NumberOfSection == section) {
            append(group.ListWithRareFishScript);
            break;
        }
    for (const AdditionalTypePool& group : generateQueueScript->GarbagePool)
        if (group.NumberOfSection == section) {
            append(group.ListWithGarbageScript);
            break;
        }
    return fish;
}

// The loop runs over the shared vector, so nothing that Wake sets off may call FishOfSection on
// this component; the same holds for Sleep below.
void GenerateSections::EnableFishComponents(int section) {
    for (FishScript* fish : FishOfSection(section)) Wake(*fish);
}

void GenerateSections::DisableFishComponents(int section) {
    for (FishScript* fish : FishOfSection(section)) Sleep(*fish);
}

}  // namespace game
