#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class SkeletonGraphic;
class UIRect;
}  // namespace engine

namespace game {

class AquariumControl;

/// The fish in an open museum tile: it swims from side to side and turns where it passes the bounds.
class MovementFishInAquarium : public engine::Component {
public:
    static constexpr const char* kSwimAnimation = "FishRareMuseum";
    static constexpr int kSwimTrack = 2;
    static constexpr float kMaxPause = 0.5f;

    /// Half the swimming range: the fish turns when its horizontal position passes plus or minus this.
    float boundsAquarium = 0.0f;
    float pauseTime = 0.0f;
    /// Taken from the half-width of the tile.
    int unnecessaryPartInAquarium = 140;
    /// Interface pixels per second.
    int speedFish = 50;
    engine::UIRect* selfRect = nullptr;
    /// Its skeleton's horizontal scale (1 or -1) is the facing: 1 swims left.
    engine::SkeletonGraphic* skeletonAnimation = nullptr;
    AquariumControl* CurrentAquarium = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// One movement step of `deltaTime` seconds.
    void StartMovementFish(float deltaTime);

private:
    bool TileOpen() const;
    float& Facing();
    engine::Sequence SwimAfterPause();
};

}  // namespace game
