#pragma once

namespace engine {

/// An engine module that the frame loop steps at fixed points of every frame (physics, taps,
/// animations, tweens, drawing). Hooks default to nothing.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// After `FixedUpdate`, once per physics step.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    /// After `Start`, before `Update`: input that turns into calls (taps).
    virtual void OnInput() {}
    /// After `Update` and the frame's sequence pass, before `LateUpdate`.
    virtual void OnUpdate(float /*deltaTime*/) {}
    /// After `LateUpdate`, only on frames that are drawn.
    virtual void OnRender() {}
};

}  // namespace engine
