#pragma once

// clang-format off
// Skeleton files (data/anim/*.json), all lengths in skeleton units (y up, angles in degrees counter-clockwise):
//
// {
//   "bounds": [x, y, width, height],       optional: the frame an interface rectangle fits (default: the
//                                          setup pose's attachments)
//   "bones": [                             parents before children; a bone without parent hangs on the
//     {"name": "boat", "x": 0, "y": 0,     skeleton's origin; x, y, rotation default to 0, scales to 1
//      "rotation": 0, "scaleX": 1, "scaleY": 1},
//     {"name": "body", "parent": "boat", ...}
//   ],
//   "slots": [                             draw order, back to front
//     {"name": "body", "bone": "body",
//      "color": "#ffffffff",               optional tint, "#rrggbb" or "#rrggbbaa"
//      "visible": true,                    optional, setup visibility
//      "attachment": {"image": "art/fisherman/body.svg", "width": 1.0, "height": 1.2,
//                     "x": 0, "y": 0.6, "rotation": 0}}     centre offset and turn relative to the bone
//   ],
//   "skins": {                             the slots' own attachments are the skin "default"; a skin
//     "sardine": {"body": {"image": "art/fish/sardine.svg"}}   replaces the image of the slots it names
//   },                                     (width, height, x, y, rotation optional: the slot's by default)
//   "animations": {
//     "ThrowHook": {
//       "duration": 0.8,
//       "bones": {"rod": {"rotate":    [{"time": 0, "value": 10, "curve": "linear"}],   added to the setup
//                         "translate": [{"time": 0, "x": 0, "y": 0}],                   added to the setup
//                         "scale":     [{"time": 0, "x": 1, "y": 1}]}},                 times the setup
//       "slots": {"tongue": {"attachment": [{"time": 0.2, "visible": true, "image": "art/frog/x.svg"}],
//                            "color": [{"time": 0, "color": "#ffffff80"}]}},
//       "events": [{"time": 0.42, "name": "EventThrowHook", "int": 0, "float": 0, "string": ""}]
//     }
//   }
// }
//
// A key's "curve" shapes the way to the next key: "linear" (default), "stepped" (hold) or "smooth" (ease
// in and out). Key times lie in [0, duration] in non-decreasing order; before its first key a timeline
// keys nothing (what lies beneath shows), after its last it holds the last value. An attachment key shows
// or hides the slot and may show another image in the attachment's frame (no "image": the skin's own).
// Unknown keys are errors, so a typo never goes unnoticed. Images are relative paths under the data folder.
// clang-format on

#include "engine/anim/KeyCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The shared, immutable description of one skeleton: bones, slots, skins and animations, loaded from
/// a skeleton file (format above). Many skeletons may share one instance; it never changes after Load.
class SkeletonData {
public:
    using Curve = KeyCurve;

    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };
    struct Attachment {
        std::string image;
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color color = Color::White();
        bool visible = true;
        bool hasAttachment = false;
        Attachment attachment;
    };
    struct Skin {
        std::string name;
        /// One entry per slot; an empty image keeps the default skin's attachment.
        std::vector<Attachment> attachments;
    };

    struct FloatKey {
        float time = 0.0f;
        float value = 0.0f;
        Curve curve = Curve::Linear;
    };
    struct Vec2Key {
        float time = 0.0f;
        Vec2 value;
        Curve curve = Curve::Linear;
    };
    struct ColorKey {
        float time = 0.0f;
        Color value;
        Curve curve = Curve::Linear;
    };
    struct AttachmentKey {
        float time = 0.0f;
        bool visible = true;
        std::string image;  ///< empty: the skin's own image
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<FloatKey> rotate;
        std::vector<Vec2Key> translate;
        std::vector<Vec2Key> scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
        std::vector<Event> events;  ///< by time
    };
    struct Bounds {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    struct LoadResult {
        std::shared_ptr<const SkeletonData> data;
        std::string error;  ///< "<source>: <json path>: <what>" when data is null
    };

    /// Larger texts are refused before parsing: no skeleton of ours comes near it.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;

    /// Parses a skeleton file; `sourceName` names it in the error. Never throws.
    static LoadResult Load(std::string_view text, std::string_view sourceName);

    const std::string& SourceName() const { return m_sourceName; }
    const std::vector<Bone>& Bones() const { return m_bones; }
    const std::vector<Slot>& Slots() const { return m_slots; }
    const std::vector<Skin>& Skins() const { return m_skins; }
    const std::vector<Animation>& Animations() const { return m_animations; }
    /// Only when the file gives them; see Skeleton::AttachmentBounds for the setup pose's.
    bool HasBounds() const { return m_hasBounds; }
    const Bounds& GetBounds() const { return m_bounds; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    /// Null for an unknown name; "default" is the slots' own attachments, also null here.
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

private:
    friend class SkeletonDataParser;

    std::string m_sourceName;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<Skin> m_skins;
    std::vector<Animation> m_animations;
    Bounds m_bounds;
    bool m_hasBounds = false;
};

}  // namespace engine
