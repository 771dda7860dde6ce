#pragma once

#include "sdk/haptics/Haptics.h"

namespace engine {
class Platform;
}

namespace sdk {

/// Vibration through the platform's rumble: SDL's rumble where a device has one, a recorded
/// request in headless runs.
class PlatformHaptics final : public Haptics {
public:
    static constexpr float kDefaultStrength = 0.5f;

    explicit PlatformHaptics(engine::Platform& platform) : m_platform(platform) {}
    void Vibrate(int milliseconds) override;

private:
    engine::Platform& m_platform;
};

}  // namespace sdk
