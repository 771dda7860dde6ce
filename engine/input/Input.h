#pragma once

#include "engine/core/Vec2.h"

#include <deque>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The first touch of this frame, in reference-canvas pixels (origin top left, y down).
struct Touch {
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// One finger (or the mouse) as the game sees it, frame by frame, plus the back key.
/// Backends queue raw events at any time; `BeginFrame` turns them into this frame's state. A press
/// and a release that arrive within one frame still give a `Began` frame and then an `Ended` frame.
class Input {
public:
    // Backend side.
    void PointerDown(Vec2 canvas);
    void PointerMove(Vec2 canvas);
    void PointerUp(Vec2 canvas);
    void PointerCancel();
    void BackKeyPressed() { m_backQueued = true; }
    void BeginFrame();

    // Game side.
    int TouchCount() const { return m_hasTouch ? 1 : 0; }
    /// Only valid when `TouchCount()` is 1.
    const Touch& GetTouch() const { return m_touch; }
    bool PointerHeld() const { return m_held; }
    bool PointerDownThisFrame() const { return m_hasTouch && m_touch.phase == TouchPhase::Began; }
    bool PointerUpThisFrame() const { return m_hasTouch && m_touch.phase == TouchPhase::Ended; }
    Vec2 PointerPosition() const { return m_position; }
    bool BackKeyDown() const { return m_backDown; }

    /// The interface switch: with it off, taps reach neither buttons nor colliders.
    bool InterfaceEnabled() const { return m_interfaceEnabled; }
    void SetInterfaceEnabled(bool enabled) { m_interfaceEnabled = enabled; }

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct RawEvent {
        Kind kind;
        Vec2 position;
    };

    void ApplyUntilPhaseChange();

    std::deque<RawEvent> m_queue;
    Touch m_touch;
    Vec2 m_position;
    bool m_hasTouch = false;
    bool m_held = false;
    bool m_backQueued = false;
    bool m_backDown = false;
    bool m_interfaceEnabled = true;
};

}  // namespace engine
