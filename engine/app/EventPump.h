#pragma once

namespace engine {

/// Where a frame's platform events come from: the window's event queue. The frame loop pumps it first
/// thing in every frame; without one (headless runs, tests) input is fed between frames.
class EventPump {
public:
    virtual ~EventPump() = default;
    /// Delivers the events that came since the last frame: touches and keys to the input, pause, focus
    /// and quit to the application at once. False when the application must end before this frame.
    virtual bool PumpEvents() = 0;
    /// Whether the frame about to run can be seen (a window out of sight draws nothing).
    virtual bool FrameShown() const = 0;

protected:
    EventPump() = default;
    EventPump(const EventPump&) = default;
    EventPump& operator=(const EventPump&) = default;
};

}  // namespace engine
