#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Easing curves of tweens, by name as in scene configuration ("Linear", "QuadInOut"...).
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    SineInOut,
    SineIn,
    SineOut,
};

/// The eased fraction of the change at `progress` (clamped to 0..1): 0 at 0 and 1 at 1 for every
/// curve; the Back curves overshoot in between.
float EaseFraction(Ease ease, float progress);
/// The configuration name of a curve ("QuadInOut").
std::string_view EaseName(Ease ease);
/// The curve of a configuration name; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
