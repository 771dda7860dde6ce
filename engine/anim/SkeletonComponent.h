#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DrawList;

/// What the world and the interface skeleton components share: the data file, the skeleton and its
/// animation state. The data is loaded through the scene's Resources when the component awakes (or when
/// first asked for, or when `dataFile` changes). Every frame's animation phase (enabled, active object)
/// advances the state by the frame time, so listeners run inside that phase, then poses the skeleton; a
/// disabled component is neither advanced nor drawn.
class SkeletonComponent : public Component, public Animated {
public:
    /// Relative to the data folder, e.g. "anim/fish.json".
    std::string dataFile;
    /// Advance with the unscaled frame time (interface that moves while the game is slowed or stopped).
    bool unscaledTime = false;
    /// Still drawn in its current pose but not advanced: a dormant fish.
    bool paused = false;

    AnimationState& State();
    Skeleton& GetSkeleton();
    /// The pose as the last update left it; never loads.
    const Skeleton& GetSkeleton() const { return m_skeleton; }
    /// Remembered until the data is there; an unknown skin logs one line and keeps the current one.
    void SetSkin(std::string_view name);
    /// Uses data built in code instead of `dataFile` (tests, tools).
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool HasData() const { return m_skeleton.Data() != nullptr; }
    /// Poses the skeleton from the state at once, without moving time (after a skin or setup-pose change).
    void Refresh();

    void Awake() override;
    void Advance() override;

protected:
    /// Emits every visible part; `toCanvas` maps skeleton space to canvas pixels (y down).
    void DrawParts(DrawList& list, const Affine& toCanvas, int layer, int order) const;
    /// The frame that fits an interface rectangle: the file's bounds or else the setup pose's.
    const SkeletonData::Bounds& FrameBounds() const { return m_frameBounds; }

private:
    void EnsureLoaded();
    void Bind(std::shared_ptr<const SkeletonData> data);

    AnimationState m_state;
    Skeleton m_skeleton;
    SkeletonData::Bounds m_frameBounds{-0.5f, -0.5f, 1.0f, 1.0f};
    std::string m_skin;
    std::string m_attemptedFile;
    bool m_attempted = false;
};

}  // namespace engine
