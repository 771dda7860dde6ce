/*
 * Produces JSON snapshots of the live population, changing nothing in it. Both dumps walk the
 * section indexes from 0 to the size of TotalSections and read class-wide state of
 * GenerateSections and GenerateFishControl. Regular fish are looked up by section index in the
 * spawner's dictionary, while rare fish and rubbish are matched to a section by their transform's
 * parent. Without a spawner the sections are still counted, but no fish are reported.
 */
#include "game/scene/PopulationState.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/StateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/population/GenerateSections.h"

#include <string>

namespace game {
namespace {

// A fish without a collider is judged by its own enabled flag alone; with one, both must be
// enabled.
bool Awake(const FishScript& fish) {
    return fish.Enabled() && (!fish.CurrentCollider || fish.CurrentCollider->Enabled());
}

const char* KindOf(const FishScript& fish) {
    if (!fish.FishData) return "unknown";
    switch (fish.FishData->Type) {
        case FishType::TypeRegular:
            return "regular";
        case FishType::TypeRare:
            return "rare";
        case FishType::TypeGarbage:
            return "rubbish";
        // Named rather than left to a default, so the switch covers the value and it ends as
        // "unknown".
        case FishType::TypeAll:
            break;
    }
    return "unknown";
}

// The skin on the loaded skeleton wins over the configured one, so the dump shows what is drawn;
// with neither skeleton data nor FishData the name is empty.
std::string SkinOf(const FishScript& fish) {
    if (fish.SkeletonAnim && fish.SkeletonAnim->HasData()) return fish.SkeletonAnim->GetSkeleton().SkinName();
    return fish.FishData ? fish.FishData->SkinName : std::string();
}

nlohmann::json Describe(const FishScript& fish) {
    const engine::Vec2 position = fish.GetTransform().Position();
    return {{"x", position.x},      {"y", position.y},      {"CatchedFish", fish.CatchedFish},
            {"awake", Awake(fish)}, {"skin", SkinOf(fish)}, {"kind", KindOf(fish)}};
}

// Null means either no spawner or no entry for the section. The pointer leads into the spawner's
// own dictionary, so use it at once and don't keep it.
const std::vector<engine::Ref<FishScript>>* RegularOf(const GenerateFishControl* spawner, int section) {
    if (!spawner) return nullptr;
    const auto found = spawner->DictionaryWithRegularFishScript.find(section);
    return found == spawner->DictionaryWithRegularFishScript.end() ? nullptr : &found->second;
}

}  // namespace

nlohmann::json PopulationState::Sections() {
    const GenerateFishControl* spawner = GenerateFishControl::Instance;
    nlohmann::json awake = nlohmann::json::array();
    const int count = static_cast<int>(GenerateSections::TotalSections.size());
    for (int s = 0; s < count; ++s) {
        const std::vector<engine::Ref<FishScript>>* regular = RegularOf(spawner, s);
        if (!regular) continue;
        for (const engine::Ref<FishScript>& one : *regular)
            if (const FishScript* fish = one.Get(); fish && !fish->CatchedFish && Awake(*fish)) {
                awake.push_back(s);
                // One free, awake fish is enough, so an index appears at most once: with such fish
                // in sections 0 and 2 of three, the list is [0, 2].
                break;
            }
    }
    return {{"count", count},
            {"NumberOfUpdates", GenerateSections::NumberOfUpdates},
            {"HeightAllSections", GenerateSections::HeightAllSections},
            {"awake", awake}};
}

nlohmann::json PopulationState::Fish() {
    const GenerateFishControl* spawner = GenerateFishControl::Instance;
    nlohmann::json sections = nlohmann::json::array();
    const int count = static_cast<int>(GenerateSections::TotalSections.size());
    for (int s = 0; s < count; ++s) {
        nlohmann::json fish = nlohmann::json::array();
        if (const std::vector<engine::Ref<FishScript>>* regular = RegularOf(spawner, s))
            for (const engine::Ref<FishScript>& one : *regular)
                if (const FishScript* alive = one.Get()) fish.push_back(Describe(*alive));
        // Kept as a reference because the parent test below compares addresses; a copy would never
        // match.
        const engine::Transform& section =
            GenerateSections::TotalSections[static_cast<std::size_t>(s)]->GetTransform();
        // These two lists span all sections, so they are scanned again for each one. An object
        // whose parent is not a section's transform appears nowhere in the dump.
        if (spawner)
            for (const auto* list : {&spawner->GoRareType, &spawner->goOceanRubbishType})
                for (const engine::Ref<engine::GameObject>& placed : *list) {
                    const engine::GameObject* object = placed.Get();
                    const FishScript* one = object ? object->Get<FishScript>() : nullptr;
                    if (one && object->GetTransform().Parent() == &section) fish.push_back(Describe(*one));
                }
        // Added even when empty, so that the position in the result stays equal to the section
        // index.
        sections.push_back(std::move(fish));
    }
    return sections;
}

void PopulationState::Register(engine::StateRegistry& registry) {
    registry.Add("sections", [] { return Sections(); });
    registry.Add("fish", [] { return Fish(); });
}

}  // namespace game
