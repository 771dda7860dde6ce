/*
 * Turns a bone hierarchy's local values into world frames and the slots into drawable parts.
 * SetData sizes the bone and slot states to match the data's arrays, so one index serves both
 * sides. From then on local values may change freely, but the world frames follow only when
 * UpdateWorldTransform runs. ForEachPart and PartBounds both go through BuildPart, which combines
 * slot state, skin attachment and bone frame, so they agree on what is visible.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

std::uint8_t MultiplyChannel(std::uint8_t a, std::uint8_t b) {
    // Adding 127 before the division rounds to nearest: 128 times 128 gives 16511 / 255 = 64, and
    // 255 times b gives exactly b.
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) {
    SetData(std::move(data));
}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // The skin pointer refers into the previous data's skins, so it must not outlive the change of
    // data.
    m_skin = nullptr;
    m_skinName = "default";
    m_bones.assign(m_data ? m_data->Bones().size() : 0, Bone{});
    m_slots.assign(m_data ? m_data->Slots().size() : 0, Slot{});
    SetToSetupPose();
    UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
    const int index = m_data ? m_data->FindBone(name) : -1;
    return index < 0 ? nullptr : &m_bones[static_cast<std::size_t>(index)];
}

Vec2 Skeleton::BonePosition(std::string_view name) const {
    const int index = m_data ? m_data->FindBone(name) : -1;
    // Reads the frame stored by the last UpdateWorldTransform; local values changed since then do
    // not show.
    return index < 0 ? Vec2{} : m_bones[static_cast<std::size_t>(index)].world.Origin();
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!m_data) return false;
    if (name == "default") {
        m_skin = nullptr;
        m_skinName = "default";
        return true;
    }
    const SkeletonData::Skin* skin = m_data->FindSkin(name);
    if (!skin) {
        Log::Warning(m_data->SourceName() + ": no skin '" + std::string(name) + "'; keeping '" + m_skinName +
                     "'");
        return false;
    }
    m_skin = skin;
    m_skinName = skin->name;
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Only local values are reset here; the world frames stay as they were until UpdateWorldTransform.
void Skeleton::SetBonesToSetupPose() {
    if (!m_data) return;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const SkeletonData::Bone& setup = m_data->Bones()[i];
        Bone& bone = m_bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    if (!m_data) return;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const SkeletonData::Slot& setup = m_data->Slots()[i];
        // The null image drops an animation's replacement, so the slot shows its skin or own
        // attachment again.
        m_slots[i] = {setup.color, setup.visible, nullptr};
    }
}

void Skeleton::UpdateWorldTransform() {
    if (!m_data) return;
    const Affine root{scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f};
    // Parents come before their children in the data, so one pass in order suffices.
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        const int parent = m_data->Bones()[i].parent;
        const Affine local = Affine::FromTrs({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
        // With an unrotated, unscaled parent at x 10, a child at x 5 lands at 15; a skeleton
        // scaleX of -1 puts it at -15.
        bone.world = (parent < 0 ? root : m_bones[static_cast<std::size_t>(parent)].world) * local;
    }
}

const SkeletonData::Attachment* Skeleton::AttachmentOf(std::size_t slot) const {
    if (!m_data || slot >= m_slots.size()) return nullptr;
    // An empty image marks a slot the skin does not cover, which then falls back to its own
    // attachment.
    if (m_skin && !m_skin->attachments[slot].image.empty()) return &m_skin->attachments[slot];
    const SkeletonData::Slot& setup = m_data->Slots()[slot];
    return setup.hasAttachment ? &setup.attachment : nullptr;
}

bool Skeleton::BuildPart(std::size_t slot, Part& part) const {
    const Slot& state = m_slots[slot];
    if (!state.visible) return false;
    const SkeletonData::Attachment* attachment = AttachmentOf(slot);
    if (!attachment) return false;
    const SkeletonData::Slot& setup = m_data->Slots()[slot];
    const Color tint{MultiplyChannel(state.color.r, color.r), MultiplyChannel(state.color.g, color.g),
                     MultiplyChannel(state.color.b, color.b), MultiplyChannel(state.color.a, color.a)};
    // Tested after the multiplication, since two faint alphas can round to nothing: 1 times 127
    // gives 254 / 255 = 0.
    if (tint.a == 0) return false;
    // Only a view is stored, so the string in the data or behind the slot's image pointer must
    // outlive the part.
    part.image = state.image ? std::string_view(*state.image) : std::string_view(attachment->image);
    part.frame = m_bones[static_cast<std::size_t>(setup.bone)].world *
                 Affine::FromTrs({attachment->x, attachment->y}, attachment->rotation, {1.0f, 1.0f});
    part.size = {attachment->width, attachment->height};
    part.color = tint;
    return true;
}

SkeletonData::Bounds Skeleton::PartBounds() const {
    // Starts inverted so that the first corner replaces both limits; if no part is visited, high
    // stays below low and the default bounds are returned.
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    ForEachPart([&](const Part& part) {
        for (const Vec2 corner :
             {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            const Vec2 p = part.frame.Apply({corner.x * part.size.x, corner.y * part.size.y});
            low[0] = std::min(low[0], p.x);
            low[1] = std::min(low[1], p.y);
            high[0] = std::max(high[0], p.x);
            high[1] = std::max(high[1], p.y);
        }
    });
    if (high[0] < low[0]) return {};
    return {low[0], low[1], high[0] - low[0], high[1] - low[1]};
}

}  // namespace engine
