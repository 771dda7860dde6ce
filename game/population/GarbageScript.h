#pragma once

#include "game/population/FishScript.h"

namespace engine {
class Transform;
}

namespace game {

/// The behaviour of a piece of ocean rubbish: a fish that drifts instead of swimming and shows its
/// direction by a half turn about the vertical axis rather than by the skeleton's facing. Our
/// transforms are planar, so that turn is kept as a mirror in x: a negative horizontal scale is
/// "turned" (drifting right), a positive one is not (drifting left).
class GarbageScript : public FishScript {
public:
    /// The object's own transform, taken before the first frame.
    engine::Transform* selfTs = nullptr;

    /// Takes `selfTs` only: rubbish chooses its drift when it is woken.
    void Start() override;

    bool Turned() const;
    void SetTurned(bool turned);

protected:
    void StartMovementFish() override;
};

}  // namespace game
