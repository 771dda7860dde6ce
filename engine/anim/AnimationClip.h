#pragma once

// clang-format off
// Clip files (data/clips/*.json) hold the clips of one clip player:
//
// {
//   "clips": {
//     "ButtonPress": {
//       "duration": 0.25,
//       "loop": false,                      optional
//       "curves": [
//         {"path": "Icon",                  child names from the player's object, "/" between them;
//                                           "" or absent: the object itself
//          "property": "scaleX",            x, y (local position), rotation, scaleX, scaleY,
//                                           alpha (0..1, of an Image, SpriteRenderer or Text),
//                                           active (0 or 1, always stepped)
//          "relative": false,               optional: offsets from the value at Play (scales multiply)
//          "keys": [{"time": 0, "value": 1, "curve": "smooth"}, {"time": 0.1, "value": 0.9}]}
//       ],
//       "events": [{"time": 0.25, "name": "Pressed"}]
//     }
//   }
// }
//
// Key times lie in [0, duration] in non-decreasing order; before its first key a curve holds the first
// value. Unknown keys are errors.
// clang-format on

#include "engine/anim/KeyCurve.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named clip of keyframed properties of an object and its children, with events at times: plain data
/// for a ClipPlayer, loaded from a clip file or built in code.
struct AnimationClip {
    enum class Property : std::uint8_t { X, Y, Rotation, ScaleX, ScaleY, Alpha, Active };
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        KeyCurve curve = KeyCurve::Linear;
    };
    struct Curve {
        std::string path;
        Property property = Property::X;
        bool relative = false;
        std::vector<Key> keys;  ///< by time, at least one

        float Sample(float time) const;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };
    struct LoadResult {
        std::vector<AnimationClip> clips;
        std::string error;  ///< "<source>: <json path>: <what>"; the clips are empty then
    };

    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  ///< by time

    /// Parses a clip file; `sourceName` names it in the error. Never throws.
    static LoadResult Load(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
