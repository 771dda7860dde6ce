#pragma once

#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// The fisherman in his boat. He idles on tracks 1 (himself) and 2 (the boat); the rod plays the cast
/// on track 4 and the pull-out on track 5, whose events drive the run.
class WobboSkeletonAnim : public engine::Component {
public:
    static inline WobboSkeletonAnim* Instance = nullptr;

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string EventThrowHook = "EventThrowHook";
    std::string EventPoolOffHook = "EventPoolOffHook";
    std::string IdleWobbo = "IdleWobbo";
    std::string IdleBoat = "IdleBoat";
    std::string ThrowHook = "ThrowHook";
    std::string PoolOffHook = "PoolOffHook";
    std::string Win = "Win";

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void Start() override;

    /// The pull-out's event handler: at `EventPoolOffHook` the sell dialog opens and he idles again.
    void PopupWindow(engine::TrackEntry trackEntry, const engine::AnimationEvent& event);
    /// The same, called by the new-species pop-up once it has shown every new species.
    void ShowPopupWobboWithoutArgs();
};

}  // namespace game
