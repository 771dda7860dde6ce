/*
 * Passes each vibration request to the platform's rumble at a fixed strength.
 */
#include "sdk/haptics/PlatformHaptics.h"

#include "engine/platform/Platform.h"

namespace sdk {

void PlatformHaptics::Vibrate(int milliseconds) {
    m_platform.Rumble(kDefaultStrength, milliseconds);
}

}  // namespace sdk
