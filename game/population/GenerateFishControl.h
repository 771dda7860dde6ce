#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/AdditionalTypePool.h"
#include "game/population/MainPool.h"
#include "game/population/RarePoolObjects.h"
#include "game/run/IEndCatchingListener.h"
#include "game/run/IStartCatchingListener.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class FishScript;
class GenerateSections;

/// The spawner, on the same object as the sections: owns the catalogue pools, creates each section's
/// regular fish once, and at every cast re-places the regular fish and renews the rare fish (at evenly
/// spaced depths) and the rubbish. It registers with the run's registry when it is created, so at a
/// cast it runs ahead of every listener that registers before the first frame (the hook among them):
/// the fish caught last run are back in their sections before the hook clears what it holds.
class GenerateFishControl : public engine::Component,
                            public IStartCatсhingListener,
                            public IEndCatchingListener {
public:
    /// Makes a new object from a template object, copying what the template holds now (our prefab
    /// instantiation); null when it cannot. Set by the scene builder.
    using Instantiator = std::function<engine::GameObject*(engine::GameObject& fishTemplate)>;

    static constexpr const char* pathToRare = "FishData for pool/Rare";
    static constexpr const char* pathToRegular = "FishData for pool/Regular";
    static constexpr const char* pathToRubbish = "FishData for pool/Rubbish";

    GenerateSections* generateSectionsScript = nullptr;
    /// Per section key, that section's regular fish objects; they circulate through the queue.
    std::map<int, std::deque<engine::Ref<engine::GameObject>>> dictionaryWithRegularFish;
    FishScript* regularTemplateFish = nullptr;
    FishScript* rareTemplateFish = nullptr;
    FishScript* rubbishTemplateFish = nullptr;
    /// The rubbish objects of the current cast.
    std::vector<engine::Ref<engine::GameObject>> goOceanRubbishType;
    static inline GenerateFishControl* Instance = nullptr;
    std::map<int, std::vector<engine::Ref<FishScript>>> DictionaryWithRegularFishScript;

    /// Inactive template objects; the rubbish template carries a GarbageScript.
    engine::GameObject* RegularTemplate = nullptr;
    engine::GameObject* RareTemplate = nullptr;
    engine::GameObject* RubbishTemplate = nullptr;
    Instantiator InstantiateTemplate;
    /// The rare fish objects of the current cast.
    std::vector<engine::Ref<engine::GameObject>> GoRareType;
    /// Regular species, one per section, in section order.
    std::vector<MainPool> FishPool;
    RarePoolObjects RarePool;
    std::vector<AdditionalTypePool> GarbagePool;
    /// Horizontal lanes of regular fish in a section, at least 1.
    int Row = 1;

    /// Back to no instance; called by the scene builder before it builds a new play scene.
    static void ResetClassState();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Creates the regular fish of a new section; called by the sections as each is created.
    void FillingRegularFish(engine::GameObject& section, int key);
    void StartCatching() override;
    void EndCatching() override;

    // The catalogue tables, read at start-up. Each returns the number of entries it filled; a missing
    // table logs "csv fille NULL" and changes nothing.
    int ReadRegularData();
    int ReadRareData();
    int ReadOceanRubbishData();

private:
    void PlaceRegularFish();
    void PlaceRareFish();
    void PlaceRubbish();
    /// One object of `entry` from a template, carrying the entry and showing its skin.
    engine::GameObject* Spawn(const std::shared_ptr<FishDataScript>& entry, engine::GameObject* fishTemplate,
                              FishScript* templateFish);
    /// Spawns into a section at a random height inside it (rare fish and rubbish).
    FishScript* SpawnIntoSection(const std::shared_ptr<FishDataScript>& entry,
                                 engine::GameObject* fishTemplate, FishScript* templateFish,
                                 engine::GameObject& section);
    void Unregister();
};

}  // namespace game
