#pragma once

#include <vector>

namespace engine {

class FrameSystem;
class Input;
class Scene;

/// Runs one frame of a scene in the engine's fixed order, the same for the window and headless:
/// 1. input for the frame; 2. fixed steps from the accumulator (FixedUpdate, systems, NextFixedStep
/// sequences); 3. Start; 4. taps; 5. Update, sequences, systems, LateUpdate; 6. drawing, then
/// EndOfFrame sequences; 7. destroyed objects removed.
class FrameLoop {
public:
    /// At most this many physics steps per frame, so that a hitch does not snowball.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit FrameLoop(Scene& scene, Input* input = nullptr);

    void AddSystem(FrameSystem& system) { m_systems.push_back(&system); }
    void RemoveSystem(FrameSystem& system);

    /// `realSeconds` is the real time the frame took; `draw` says whether this frame is drawn.
    void RunFrame(double realSeconds, bool draw);

private:
    void RunFixedSteps();

    Scene& m_scene;
    Input* m_input;
    std::vector<FrameSystem*> m_systems;
    double m_accumulator = 0.0;
};

}  // namespace engine
