#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

/// How a keyframed value travels from one key to the next: straight, held until the next key, or easing in
/// and out. Shared by skeleton animations and clips.
enum class KeyCurve : std::uint8_t { Linear, Stepped, Smooth };

/// Maps the fraction of the way between two keys (0..1) to the fraction of the change.
inline float ShapeFraction(KeyCurve curve, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    switch (curve) {
        case KeyCurve::Stepped:
            return 0.0f;
        case KeyCurve::Smooth:
            return fraction * fraction * (3.0f - 2.0f * fraction);
        case KeyCurve::Linear:
            break;
    }
    return fraction;
}

}  // namespace engine
