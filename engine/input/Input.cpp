/*
 * Turns queued pointer events into one touch state per frame. The Pointer calls only append to the
 * queue; BeginFrame first ages the touch left by the previous frame, then applies events until a
 * press or the release of a current touch, and whatever remains waits for later frames.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(Vec2 canvas) {
    m_queue.push_back({Kind::Down, canvas});
}
void Input::PointerMove(Vec2 canvas) {
    m_queue.push_back({Kind::Move, canvas});
}
void Input::PointerUp(Vec2 canvas) {
    m_queue.push_back({Kind::Up, canvas});
}
void Input::PointerCancel() {
    m_queue.push_back({Kind::Cancel, m_position});
}

void Input::BeginFrame() {
    m_backDown = m_backQueued;
    m_backQueued = false;
    // A finished touch stays readable for the frame that reported it and is dropped at the start
    // of the next, before the queue can begin a new one.
    if (m_hasTouch && (m_touch.phase == TouchPhase::Ended || m_touch.phase == TouchPhase::Canceled))
        m_hasTouch = false;
    if (m_hasTouch) {
        m_touch.phase = TouchPhase::Stationary;
        m_touch.deltaPosition = {};
    }
    ApplyUntilPhaseChange();
}

void Input::ApplyUntilPhaseChange() {
    // Moves merge into one frame; a press or a release ends the frame's share of the queue, so that
    // the game sees every phase for at least one frame.
    while (!m_queue.empty()) {
        const RawEvent event = m_queue.front();
        m_queue.pop_front();
        m_position = event.position;
        switch (event.kind) {
            case Kind::Move:
                if (m_hasTouch) {
                    // Measured from the last applied position, so merged moves add up: from x 10,
                    // moves to 12 and 15 give a delta of 5.
                    m_touch.deltaPosition += event.position - m_touch.position;
                    m_touch.position = event.position;
                    if (m_touch.phase == TouchPhase::Stationary) m_touch.phase = TouchPhase::Moved;
                }
                break;
            case Kind::Down:
                m_hasTouch = true;
                m_held = true;
                m_touch = Touch{event.position, {}, TouchPhase::Began};
                return;
            case Kind::Up:
            case Kind::Cancel:
                // With no touch to end, the event only updates the pointer position and the queue
                // goes on.
                if (!m_hasTouch) break;
                m_held = false;
                m_touch.deltaPosition += event.position - m_touch.position;
                m_touch.position = event.position;
                m_touch.phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                return;
        }
    }
}

}  // namespace engine
