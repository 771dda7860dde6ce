#pragma once

namespace engine {

/// A component that the frame loop's animation phase advances by the frame time, once per frame while
/// it is started, active and enabled, after `Update` and the frame's sequences and before `LateUpdate`.
/// Its events and listeners run inside that phase.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Advance() = 0;

protected:
    Animated() = default;
    Animated(const Animated&) = default;
    Animated& operator=(const Animated&) = default;
};

}  // namespace engine
