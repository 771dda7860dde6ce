#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// A frog on the shore: idles, and now and then (every 3 to 12 s) catches a fly.
class Frog : public engine::Component {
public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string Idle = "Idle";
    std::string Eat = "Eat";
    float Duration = 2.7f;

    void Start() override;

private:
    engine::Sequence Live();
};

}  // namespace game
