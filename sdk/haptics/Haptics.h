#pragma once

namespace sdk {

/// The device's vibrator as the game sees it.
class Haptics {
public:
    virtual ~Haptics() = default;
    /// A short buzz of `milliseconds` at the device's default strength; a no-op without a motor.
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace sdk
