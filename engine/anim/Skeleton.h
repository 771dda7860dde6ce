#pragma once

#include "engine/anim/Affine.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Color.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One posed instance of a SkeletonData: the bones' local values and world frames, the slots' colour
/// and visibility, and the skin in use. An AnimationState poses it; UpdateWorldTransform() must follow
/// any change of the local values before the frames are read. Without data it is empty and harmless.
class Skeleton {
public:
    struct Bone {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        Affine world;  ///< skeleton space (after the skeleton's own scale), set by UpdateWorldTransform
    };
    struct Slot {
        Color color = Color::White();
        bool visible = true;
        const std::string* image = nullptr;  ///< an animation's replacement image; null: the skin's
    };
    /// What one visible slot draws, in skeleton space.
    struct Part {
        std::string_view image;
        Affine frame;  ///< maps the attachment's centred unit frame, scaled by `size`, to skeleton space
        Vec2 size;
        Color color;
    };

    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    /// Rebinds to other data (or none) in the setup pose with the default skin.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return m_data.get(); }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return m_data; }

    std::span<Bone> Bones() { return m_bones; }
    std::span<const Bone> Bones() const { return m_bones; }
    std::span<Slot> Slots() { return m_slots; }
    std::span<const Slot> Slots() const { return m_slots; }
    Bone* FindBone(std::string_view name);
    /// World frame origin of a bone in skeleton space; (0, 0) for an unknown bone.
    Vec2 BonePosition(std::string_view name) const;

    /// Unknown names log one line and keep the skin; "default" is the slots' own attachments.
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return m_skinName; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    /// The attachment a slot shows under the current skin (null when it has none).
    const SkeletonData::Attachment* AttachmentOf(std::size_t slot) const;
    /// Visits the visible slots in draw order.
    template <typename Visit>
    void ForEachPart(Visit&& visit) const;
    /// The box around the visible parts in skeleton space, as placed now: {x, y, width, height}.
    SkeletonData::Bounds PartBounds() const;

    /// The skeleton's own scale about its origin; a negative x mirrors it (a fish's facing).
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// Multiplies every slot's colour.
    Color color = Color::White();

private:
    bool BuildPart(std::size_t slot, Part& part) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    const SkeletonData::Skin* m_skin = nullptr;
    std::string m_skinName = "default";
};

template <typename Visit>
void Skeleton::ForEachPart(Visit&& visit) const {
    Part part;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (BuildPart(i, part)) visit(part);
}

}  // namespace engine
