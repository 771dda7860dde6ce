/*
 * Turns a curve and a progress into an eased fraction through tweeny, and converts curves to and
 * from their configuration names. Both name lookups scan the one table kNames, so the two
 * directions agree.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// A new curve needs a row here, a larger array size and a case in EaseFraction; without the row,
// EaseName would answer "Linear".
constexpr std::array<std::pair<Ease, std::string_view>, 13> kNames = {{
    {Ease::Linear, "Linear"},
    {Ease::QuadIn, "QuadIn"},
    {Ease::QuadOut, "QuadOut"},
    {Ease::QuadInOut, "QuadInOut"},
    {Ease::CubicIn, "CubicIn"},
    {Ease::CubicOut, "CubicOut"},
    {Ease::CubicInOut, "CubicInOut"},
    {Ease::BackIn, "BackIn"},
    {Ease::BackOut, "BackOut"},
    {Ease::BackInOut, "BackInOut"},
    {Ease::SineInOut, "SineInOut"},
    {Ease::SineIn, "SineIn"},
    {Ease::SineOut, "SineOut"},
}};

template <typename Easing>
float Run(Easing easing, float progress) {
    // Running from 0 to 1 makes the result a fraction: QuadIn at 0.5 gives 0.25.
    return easing.run(progress, 0.0f, 1.0f);
}

}  // namespace

float EaseFraction(Ease ease, float progress) {
    // Only the input is clamped, 1.2 becoming 1, so the Back curves can still leave 0..1.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(easing::linear, t);
        case Ease::QuadIn:
            return Run(easing::quadraticIn, t);
        case Ease::QuadOut:
            return Run(easing::quadraticOut, t);
        case Ease::QuadInOut:
            return Run(easing::quadraticInOut, t);
        case Ease::CubicIn:
            return Run(easing::cubicIn, t);
        case Ease::CubicOut:
            return Run(easing::cubicOut, t);
        case Ease::CubicInOut:
            return Run(easing::cubicInOut, t);
        case Ease::BackIn:
            return Run(easing::backIn, t);
        case Ease::BackOut:
            return Run(easing::backOut, t);
        case Ease::BackInOut:
            return Run(easing::backInOut, t);
        case Ease::SineInOut:
            return Run(easing::sinusoidalInOut, t);
        case Ease::SineIn:
            return Run(easing::sinusoidalIn, t);
        case Ease::SineOut:
            return Run(easing::sinusoidalOut, t);
    }
    // Reached only by a value that is no listed enumerator; it is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [kind, name] : kNames)
        if (kind == ease) return name;
    return "Linear";
}

// Matching is exact, including case: "quadIn" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [kind, known] : kNames)
        if (known == name) return kind;
    return std::nullopt;
}

}  // namespace engine
