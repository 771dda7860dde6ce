/*
 * Reads a skeleton file's JSON into a SkeletonData and answers lookups by name. Load creates the
 * object and hands it to the parser, which fills it section by section and throws at the first
 * fault; Load turns that into an error message without data. While parsing, names of bones and
 * slots are resolved to indices through the same Find methods that serve callers later. This makes
 * the order of sections matter, because a name can only be found once its owner has been stored.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/StrictJsonReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// Fills a SkeletonData from a parsed file; throws StrictJsonReader::Error at the first fault.
class SkeletonDataParser {
public:
    explicit SkeletonDataParser(SkeletonData& data) : m_data(data) {}

    // Bones must be read before slots, which name them, and slots before skins and animations,
    // which look up both. The order here is fixed by the code, so the order of members in the file
    // does not matter.
    void Parse(StrictJsonReader root) {
        root.ExpectObject();
        if (root.Has("bounds")) ParseBounds(root.Member("bounds"));
        ParseBones(root.Member("bones"));
        if (root.Has("slots")) ParseSlots(root.Member("slots"));
        if (root.Has("skins"))
            for (auto& [name, skin] : root.Member("skins").Members()) ParseSkin(name, skin);
        if (root.Has("animations"))
            for (auto& [name, animation] : root.Member("animations").Members())
                ParseAnimation(name, animation);
        root.Finish();
    }

private:
    void ParseBounds(const StrictJsonReader& bounds) {
        bounds.ExpectArray();
        const nlohmann::json& value = bounds.Value();
        // The size is tested first, and each value's type before its conversion. Magnitudes are
        // compared as doubles, before narrowing to float, and a NaN would fail the comparison too.
        const bool numbers =
            value.size() == 4 && std::all_of(value.begin(), value.end(), [](const auto& v) {
                return v.is_number() && std::fabs(v.template get<double>()) < StrictJsonReader::kMaxMagnitude;
            });
        if (!numbers) bounds.Fail("expected [x, y, width, height]");
        m_data.m_bounds = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                           value[3].get<float>()};
        // Tested on the narrowed floats, so a positive width too small for a float, such as 1e-60,
        // has become 0 and is refused.
        if (!(m_data.m_bounds.width > 0.0f && m_data.m_bounds.height > 0.0f))
            bounds.Fail("width and height must be positive");
        // Set only once the values have passed; SkeletonComponent then uses these bounds instead
        // of measuring the setup pose.
        m_data.m_hasBounds = true;
    }

    void ParseBones(const StrictJsonReader& bones) {
        for (StrictJsonReader bone : bones.Elements()) {
            SkeletonData::Bone parsed;
            parsed.name = Name(bone);
            // Names must be unique because FindBone returns the first match, which would leave a
            // second bone of that name unreachable by name.
            if (m_data.FindBone(parsed.name) >= 0)
                bone.Fail("name", "bone '" + parsed.name + "' defined twice");
            if (bone.Has("parent")) {
                const std::string parent = bone.String("parent");
                // The current bone is not stored yet, so only earlier bones can be found. That
                // rules out a bone being its own parent as well as cycles, and gives
                // Skeleton::UpdateWorldTransform the parent-first order its single pass relies on.
                parsed.parent = m_data.FindBone(parent);
                if (parsed.parent < 0) bone.Fail("parent", "no bone '" + parent + "' before this one");
            }
            parsed.x = bone.Float("x", 0.0f);
            parsed.y = bone.Float("y", 0.0f);
            parsed.rotation = bone.Float("rotation", 0.0f);
            parsed.scaleX = bone.Float("scaleX", 1.0f);
            parsed.scaleY = bone.Float("scaleY", 1.0f);
            bone.Finish();
            m_data.m_bones.push_back(std::move(parsed));
        }
        if (m_data.m_bones.empty()) bones.Fail("a skeleton needs at least one bone");
    }

    void ParseSlots(const StrictJsonReader& slots) {
        for (StrictJsonReader slot : slots.Elements()) {
            SkeletonData::Slot parsed;
            parsed.name = Name(slot);
            if (m_data.FindSlot(parsed.name) >= 0)
                slot.Fail("name", "slot '" + parsed.name + "' defined twice");
            const std::string bone = slot.String("bone");
            parsed.bone = m_data.FindBone(bone);
            // Refusing unknown bones here lets Skeleton::BuildPart index the bone array with this
            // value without a check.
            if (parsed.bone < 0) slot.Fail("bone", "no bone '" + bone + "'");
            parsed.color = slot.HexColor("color", Color::White());
            parsed.visible = slot.Bool("visible", true);
            if (slot.Has("attachment")) {
                parsed.hasAttachment = true;
                parsed.attachment = ParseAttachment(slot.Member("attachment"), nullptr);
            }
            slot.Finish();
            m_data.m_slots.push_back(std::move(parsed));
        }
    }

    /// `base` is the slot's own attachment a skin entry inherits its frame from (null: none).
    static SkeletonData::Attachment ParseAttachment(StrictJsonReader attachment,
                                                    const SkeletonData::Attachment* base) {
        attachment.ExpectObject();
        // Starting from a copy of the slot's attachment makes omitted members keep its values. For
        // an own attachment of 40 by 20, a skin entry with just an image and width 50 becomes 50
        // by 20 at the same offset and rotation.
        SkeletonData::Attachment parsed = base ? *base : SkeletonData::Attachment{};
        parsed.image = attachment.ImagePath("image");
        // Offset and rotation have usable defaults even without a base, but a size does not, so no
        // fallback is passed for it then.
        const auto inherited = [&](float value) { return base ? std::optional<float>(value) : std::nullopt; };
        parsed.width = attachment.Float("width", inherited(parsed.width));
        parsed.height = attachment.Float("height", inherited(parsed.height));
        if (!(parsed.width > 0.0f)) attachment.Fail("width", "must be positive");
        if (!(parsed.height > 0.0f)) attachment.Fail("height", "must be positive");
        parsed.x = attachment.Float("x", parsed.x);
        parsed.y = attachment.Float("y", parsed.y);
        parsed.rotation = attachment.Float("rotation", parsed.rotation);
        attachment.Finish();
        return parsed;
    }

    void ParseSkin(const std::string& name, StrictJsonReader skin) {
        // Skeleton::SetSkin takes this name to mean no skin at all, so a skin stored under it
        // could never be selected.
        if (name == "default")
            skin.Fail("the skin \"default\" is the slots' own attachments; name it otherwise");
        if (name.empty()) skin.Fail("a skin needs a name");
        SkeletonData::Skin parsed;
        parsed.name = name;
        // One entry per slot, in slot order, lets Skeleton::AttachmentOf index by slot. Entries
        // the file does not mention keep an empty image, which means the slot's own attachment
        // applies.
        parsed.attachments.resize(m_data.m_slots.size());
        for (auto& [slotName, attachment] : skin.Members()) {
            const int slot = m_data.FindSlot(slotName);
            if (slot < 0) attachment.Fail("no slot '" + slotName + "'");
            const SkeletonData::Slot& own = m_data.m_slots[static_cast<std::size_t>(slot)];
            // A slot without an attachment of its own can still get one from a skin, but then has
            // no frame to inherit.
            parsed.attachments[static_cast<std::size_t>(slot)] =
                ParseAttachment(attachment, own.hasAttachment ? &own.attachment : nullptr);
        }
        m_data.m_skins.push_back(std::move(parsed));
    }

    void ParseAnimation(const std::string& name, StrictJsonReader animation) {
        animation.ExpectObject();
        if (name.empty()) animation.Fail("an animation needs a name");
        SkeletonData::Animation parsed;
        parsed.name = name;
        parsed.duration = animation.Float("duration");
        if (parsed.duration < 0.0f) animation.Fail("duration", "must not be negative");
        // Must be set before any timeline is read, because Keys passes it on with each key array.
        // A duration of zero is accepted.
        m_duration = parsed.duration;
        if (animation.Has("bones"))
            for (auto& [boneName, timelines] : animation.Member("bones").Members()) {
                SkeletonData::BoneTimeline timeline;
                // Timelines hold the index rather than the name, so it fits only skeletons bound
                // to this same data.
                timeline.bone = m_data.FindBone(boneName);
                if (timeline.bone < 0) timelines.Fail("no bone '" + boneName + "'");
                timelines.ExpectObject();
                if (timelines.Has("rotate"))
                    timeline.rotate =
                        Keys<SkeletonData::FloatKey>(timelines.Member("rotate"), [](auto& key, auto& out) {
                            out.value = key.Float("value");
                            out.curve = key.Curve("curve");
                        });
                // The fallback is the neutral value of each timeline, used for an axis a key
                // leaves out: a key with only x 2 reads as (2, 0) under translate but as (2, 1)
                // under scale.
                const auto vectorKeys = [](float fallback) {
                    return [fallback](StrictJsonReader& key, SkeletonData::Vec2Key& out) {
                        out.value = {key.Float("x", fallback), key.Float("y", fallback)};
                        out.curve = key.Curve("curve");
                    };
                };
                if (timelines.Has("translate"))
                    timeline.translate =
                        Keys<SkeletonData::Vec2Key>(timelines.Member("translate"), vectorKeys(0.0f));
                if (timelines.Has("scale"))
                    timeline.scale = Keys<SkeletonData::Vec2Key>(timelines.Member("scale"), vectorKeys(1.0f));
                timelines.Finish();
                parsed.bones.push_back(std::move(timeline));
            }
        if (animation.Has("slots"))
            for (auto& [slotName, timelines] : animation.Member("slots").Members()) {
                SkeletonData::SlotTimeline timeline;
                timeline.slot = m_data.FindSlot(slotName);
                if (timeline.slot < 0) timelines.Fail("no slot '" + slotName + "'");
                timelines.ExpectObject();
                if (timelines.Has("attachment"))
                    timeline.attachment = Keys<SkeletonData::AttachmentKey>(
                        timelines.Member("attachment"),
                        [](StrictJsonReader& key, SkeletonData::AttachmentKey& out) {
                            out.visible = key.Bool("visible", true);
                            // Without an image member the key's own image is left as constructed,
                            // so a key can change visibility alone.
                            if (key.Has("image")) out.image = key.ImagePath("image");
                        });
                if (timelines.Has("color"))
                    timeline.color = Keys<SkeletonData::ColorKey>(
                        timelines.Member("color"), [](StrictJsonReader& key, SkeletonData::ColorKey& out) {
                            out.value = key.HexColor("color");
                            out.curve = key.Curve("curve");
                        });
                timelines.Finish();
                parsed.slots.push_back(std::move(timeline));
            }
        if (animation.Has("events"))
            parsed.events = Keys<SkeletonData::Event>(animation.Member("events"), [](auto& key, auto& out) {
                out.name = Name(key);
                out.intValue = key.Int("int", 0);
                out.floatValue = key.Float("float", 0.0f);
                out.stringValue = key.String("string", "");
            });
        animation.Finish();
        // Stored last, so an animation with a fault in it never reaches the list.
        m_data.m_animations.push_back(std::move(parsed));
    }

    /// At least one key of the animation being read; `fill` reads each key's values.
    template <typename Key, typename Fill>
    std::vector<Key> Keys(const StrictJsonReader& array, Fill fill) const {
        std::vector<Key> keys = array.TimedKeys<Key>(m_duration, fill);
        // A timeline that changes nothing is expressed by leaving its member out; an empty array
        // is an error. Code using a timeline must therefore still expect an empty vector, which
        // stands for the absent member.
        if (keys.empty()) array.Fail("expected at least one key");
        return keys;
    }

    static std::string Name(StrictJsonReader& element) {
        element.ExpectObject();
        std::string name = element.String("name");
        if (name.empty()) element.Fail("name", "must not be empty");
        return name;
    }

    SkeletonData& m_data;
    // Duration of the animation being read, shared between ParseAnimation and Keys; overwritten
    // for each animation.
    float m_duration = 0.0f;
};

// Faults in the text come back in the result instead of being thrown: null data with a message
// that starts with the source name, or data with an empty message.
SkeletonData::LoadResult SkeletonData::Load(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    // Checked before parsing, so oversized text costs no JSON tree.
    if (text.size() > kMaxTextBytes) return {nullptr, source + ": larger than 4 MiB; not a skeleton file"};
    auto data = std::make_shared<SkeletonData>();
    data->m_sourceName = source;
    try {
        const nlohmann::json root = StrictJsonReader::Parse(text);
        SkeletonDataParser(*data).Parse(StrictJsonReader(root, ""));
    } catch (const StrictJsonReader::Error& error) {
        // The partly filled object is not returned; its only owner is the local pointer, so it is
        // freed on the way out.
        return {nullptr, source + ": " + error.what()};
    } catch (const std::exception& error) {
        // Allocation failures and library surprises end the load, never the game.
        return {nullptr, source + ": " + error.what()};
    }
    return {std::move(data), {}};
}

// A linear search with exact comparison. The index also addresses the bone states of a Skeleton
// bound to this data, and -1 means no such bone; the parser relies on that to detect duplicates
// and unknown names.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result points into this object's own list, so whoever keeps it must keep the data alive too,
// as Skeleton does by holding the shared pointer beside its skin.
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : m_skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

// Null for an unknown name; otherwise the pointer is tied to this data's lifetime, as with
// FindSkin.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& animation : m_animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

}  // namespace engine
