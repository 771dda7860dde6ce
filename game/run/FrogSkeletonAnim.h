#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// The second frog: counts its own time and catches a fly every 5 to 10 seconds.
class FrogSkeletonAnim : public engine::Component {
public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    float time = 0.0f;
    float delay = 0.0f;
    bool playAnimFrog = false;
    std::string idleAnimation = "Idle";
    std::string eatFlyAnimation = "Eat";

    void Start() override;
    void Update() override;

private:
    engine::Sequence BackToIdle();
};

}  // namespace game
