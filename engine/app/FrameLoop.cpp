/*
 * Drives one frame of a scene by calling the scene, the animator, the tweener and the registered
 * systems in turn. Systems are called in the order they were added, at up to four points: fixed
 * step, input, update and render. The loop keeps plain pointers to them, so a system must be
 * removed before it is destroyed. Physics time not yet used up stays in the accumulator and
 * carries over to the next frame.
 */
#include "engine/app/FrameLoop.h"

#include "engine/app/EventPump.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine {

FrameLoop::FrameLoop(Scene& scene, Input* input) : m_scene(scene), m_input(input), m_animator(scene) {}

// Call it between frames: the loops over the systems hold iterators that an erase invalidates. A
// system that was never added changes nothing.
void FrameLoop::RemoveSystem(FrameSystem& system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), &system), m_systems.end());
}

bool FrameLoop::RunFrame(double realSeconds, bool draw) {
    if (m_pump && !m_pump->PumpEvents()) return false;
    const bool drawn = draw && (!m_pump || m_pump->FrameShown());
    DrainNetwork();

    Time& time = m_scene.GetTime();
    // Comes before the fixed steps, which add this frame's delta time to the accumulator.
    time.BeginFrame(realSeconds);
    if (m_input) m_input->BeginFrame();
    RunFixedSteps();
    m_scene.RunStart();
    DispatchInput();

    m_animator.Step();
    m_scene.RunUpdate();
    m_scene.Sequences().RunFramePass();
    RunTweens();
    for (FrameSystem* system : m_systems) system->OnUpdate(time.DeltaTime());
    m_scene.RunLateUpdate();

    if (drawn)
        for (FrameSystem* system : m_systems) system->OnRender();
    m_scene.Sequences().RunEndOfFramePass();
    m_scene.FlushDestroyed();
    return true;
}

void FrameLoop::DrainNetwork() {
    HttpClient* http = m_scene.GetServices().http;
    if (!http) return;
    if (m_replyPatience) http->WaitForCompletions(*m_replyPatience);
    http->Poll();
}

void FrameLoop::DispatchInput() {
    // A loop without an input still passes the call on to its systems.
    if (m_input && !m_input->InterfaceEnabled()) return;
    for (FrameSystem* system : m_systems) system->OnInput();
}

void FrameLoop::RunTweens() {
    Tweener* tweener = Tweener::Existing(m_scene);
    if (tweener && tweener->Started() && tweener->IsActiveAndEnabled()) tweener->Step();
}

void FrameLoop::RunFixedSteps() {
    Time& time = m_scene.GetTime();
    const double step = time.FixedDeltaTime();
    if (step <= 0.0) return;
    m_accumulator += time.DeltaTime();
    // Headless frames are exact fractions of a second; the tolerance keeps 3 frames of 1/60 s from
    // making 0.0499999 s and missing the second step of 0.02 s at 50 Hz.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    // The tolerance can leave the accumulator a hair below zero; the next frame's time makes up
    // for it.
    while (m_accumulator + kTolerance >= step && steps < kMaxFixedStepsPerFrame) {
        m_accumulator -= step;
        ++steps;
        time.SetInFixedStep(true);
        m_scene.RunFixedUpdate();
        for (FrameSystem* system : m_systems) system->OnFixedStep(time.FixedDeltaTime());
        m_scene.Sequences().RunFixedStepPass();
        time.AdvanceFixed();
        time.SetInFixedStep(false);
    }
    // Drops the backlog after a hitch: with 0.5 s owed and steps of 0.02 s, eight steps use 0.16 s
    // and the remaining 0.34 s is cut to 0.02 s.
    if (steps == kMaxFixedStepsPerFrame) m_accumulator = std::min(m_accumulator, step);
}

}  // namespace engine
