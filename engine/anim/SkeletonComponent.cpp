#include "engine/anim/SkeletonComponent.h"

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/DrawList.h"

#include <cmath>
#include <numbers>

namespace engine {

AnimationState& SkeletonComponent::State() {
    EnsureLoaded();
    return m_state;
}

Skeleton& SkeletonComponent::GetSkeleton() {
    EnsureLoaded();
    return m_skeleton;
}

void SkeletonComponent::SetSkin(std::string_view name) {
    m_skin = std::string(name);
    EnsureLoaded();
    if (HasData()) m_skeleton.SetSkin(name);
}

void SkeletonComponent::SetData(std::shared_ptr<const SkeletonData> data) {
    m_attempted = true;
    m_attemptedFile = dataFile;
    Bind(std::move(data));
}

void SkeletonComponent::Refresh() {
    m_state.Apply(m_skeleton);
    m_skeleton.UpdateWorldTransform();
}

void SkeletonComponent::Awake() {
    EnsureLoaded();
    Refresh();
}

void SkeletonComponent::Advance() {
    EnsureLoaded();
    if (!paused) {
        const Time& time = GetScene().GetTime();
        m_state.Update(unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
    Refresh();
}

void SkeletonComponent::EnsureLoaded() {
    // Components made in code may get their file after they were added; one attempt per file name keeps a
    // broken file to a single log line.
    if (m_attempted && m_attemptedFile == dataFile) return;
    m_attempted = true;
    m_attemptedFile = dataFile;
    if (dataFile.empty()) return;
    const Resources* resources = GetScene().GetServices().resources;
    if (!resources) {
        Log::Error("skeleton " + Name() + ": no resources to load " + dataFile + " from");
        return;
    }
    if (std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Get(*resources, dataFile))
        Bind(std::move(data));
}

void SkeletonComponent::Bind(std::shared_ptr<const SkeletonData> data) {
    m_state.SetData(data);
    m_skeleton.SetData(data);
    if (!data) return;
    if (data->HasBounds()) {
        m_frameBounds = data->GetBounds();
    } else {
        const SkeletonData::Bounds setup = m_skeleton.PartBounds();
        if (setup.width > 0.0f && setup.height > 0.0f) m_frameBounds = setup;
    }
    if (!m_skin.empty()) m_skeleton.SetSkin(m_skin);
    Refresh();
}

void SkeletonComponent::DrawParts(DrawList& list, const Affine& toCanvas, int layer, int order) const {
    m_skeleton.ForEachPart([&](const Skeleton::Part& part) {
        const Affine frame = toCanvas * part.frame;
        const Vec2 axisX = frame.AxisX();
        DrawList::Sprite sprite;
        sprite.centre = frame.Origin();
        sprite.size = {axisX.Length() * part.size.x, frame.AxisY().Length() * part.size.y};
        if (!(sprite.size.x > 0.0f && sprite.size.y > 0.0f)) return;
        // The canvas runs y down, so an unmirrored part has a negative determinant here; a positive one
        // is a mirror image, drawn flipped with its x axis reversed. Shear, which sprites cannot show, is
        // dropped.
        sprite.flipX = frame.Determinant() > 0.0f;
        const Vec2 along = sprite.flipX ? -axisX : axisX;
        sprite.rotation = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
        sprite.tint = part.color;
        list.AddSprite(layer, order, part.image, sprite);
    });
}

}  // namespace engine
