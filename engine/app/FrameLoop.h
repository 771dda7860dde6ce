#pragma once

#include "engine/anim/Animator.h"

#include <chrono>
#include <optional>
#include <vector>

namespace engine {

class EventPump;
class FrameSystem;
class Input;
class Scene;

/// Runs one frame of a scene in the engine's fixed order, the same for the window and headless:
/// 1. platform events (the event pump, if any), then the HTTP completions that have arrived;
/// 2. input for the frame, then fixed steps from the accumulator (FixedUpdate, systems, NextFixedStep
///    sequences); 3. Start; 4. taps; 5. animations (skeletons and clips, in the order they were made,
///    with their events), Update, sequences, tweens (with their completions), systems, LateUpdate;
/// 6. drawing, then EndOfFrame sequences; 7. destroyed objects removed.
/// Animations advance before Update so that Update sees this frame's poses and the events they fired:
/// the rod sends the hook down in the very frame of the fisherman's throw event, as it always has.
class FrameLoop {
public:
    /// At most this many physics steps per frame, so that a hitch does not snowball.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit FrameLoop(Scene& scene, Input* input = nullptr);

    void AddSystem(FrameSystem& system) { m_systems.push_back(&system); }
    void RemoveSystem(FrameSystem& system);
    /// The window's event queue; null for none.
    void SetEventPump(EventPump* pump) { m_pump = pump; }
    /// Before delivering HTTP completions, each frame waits (up to `patience`) for every request issued
    /// so far, so that a reply always arrives in the frame after its request and a run replays exactly.
    void WaitForReplies(std::chrono::milliseconds patience) { m_replyPatience = patience; }

    /// `realSeconds` is the real time the frame took; `draw` says whether this frame is drawn (and the
    /// event pump can still say it is not seen). False, with nothing run, when the event pump ended the
    /// application.
    bool RunFrame(double realSeconds, bool draw);
    /// A new scene starts with no physics time owed.
    void StartAnew() { m_accumulator = 0.0; }

private:
    void DrainNetwork();
    void RunFixedSteps();
    void DispatchInput();
    void RunTweens();

    Scene& m_scene;
    Input* m_input;
    Animator m_animator;
    EventPump* m_pump = nullptr;
    std::optional<std::chrono::milliseconds> m_replyPatience;
    std::vector<FrameSystem*> m_systems;
    double m_accumulator = 0.0;
};

}  // namespace engine
