#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/IEndCatchingListener.h"
#include "game/run/IStartCatchingListener.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class ParticleEffect;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace sdk {
class Haptics;
}

namespace game {

class AudioManager;
class DataManagerScript;
class DialogCaughtFishControl;
class FishScript;
class ProfitForFish;
class RodScript;
class WindowNewFish;
struct FishDataScript;

/// The hook. While it rises, everything its trigger touches is hooked: counted, recorded as a
/// discovered species when new, attached under the hook (at most ten shown) and kept as the haul,
/// which goes to the sell dialog at the end of the run and is cleared at the next cast. The rod
/// enforces the capacity.
class CheckCatch : public engine::Component, public IStartCatсhingListener, public IEndCatchingListener {
public:
    static constexpr int kVibrationMilliseconds = 30;

    int numberOfExtraFish = 0;
    /// The oldest hooked objects, hidden to keep at most `maximumNumberOfFishToDisplay` shown.
    std::vector<engine::Ref<engine::GameObject>> tmpGO;
    AudioManager* audioManager = nullptr;
    std::vector<double> fishRareCost;
    int maximumNumberOfFishToDisplay = 10;
    static inline int AmountCaught = 0;
    engine::Transform* BoxForCaughtFish = nullptr;
    engine::SpriteRenderer* Hook = nullptr;
    std::vector<std::string> Hooks;
    bool ShowNewFishPopup = false;
    std::vector<std::shared_ptr<FishDataScript>> ListData;
    RodScript* Rod = nullptr;
    DataManagerScript* DataManager = nullptr;
    std::vector<int>* IdRegularFishes = nullptr;
    std::vector<int>* IdRareFishes = nullptr;
    std::vector<int>* IdOceanRubbish = nullptr;
    /// The haul: every hooked object the rod has not dropped again.
    std::vector<engine::Ref<FishScript>> ListFishesWithInfo;
    engine::ParticleEffect* DownEffect = nullptr;
    engine::ParticleEffect* UpEffect = nullptr;
    engine::ParticleEffect* CommonEffect = nullptr;
    sdk::Haptics* haptics = nullptr;
    /// The floating price labels.
    ProfitForFish* GoCurrentCost = nullptr;
    /// The new-species pop-up's window, opened by the rod when a run caught a new species.
    WindowNewFish* NewFishWindow = nullptr;
    /// Prices the haul at the end of each run.
    DialogCaughtFishControl* DialogCaughtFishControllerScr = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void StartCatching() override;
    void EndCatching() override;

    /// Drops the last `count` entries of the haul and hides their objects.
    void RemoveUnnecessary(int count);
    void LoadSpawnObjects();
    /// The hook's trigger collider.
    engine::Collider2D* HookCollider() const;

private:
    void Record(const std::shared_ptr<FishDataScript>& data, std::vector<int>* ids);
    /// The floating label with the object's price, bonuses included, over the object.
    void ShowPrice(const FishScript& fish);
    void Unregister();
    bool m_registered = false;
};

}  // namespace game
