#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class UIRect;

/// A vertical scroll view: its own UIRect is the visible area, `content` a child rectangle pinned to
/// its top edge (equal vertical anchors at 0) that moves up and down inside it. A finger dragging over
/// it (the tap dispatcher hands the drag over) moves the content with it; released, the content glides
/// on and slows down. The content never leaves the area: its top edge stays at or above the area's top,
/// its bottom at or below the area's bottom; a content no taller than the area stays at the top. Runs
/// on unscaled time, like the rest of the interface. Add a RectMask to clip the content to the area.
class ScrollRect : public Component {
public:
    /// Moves with the content; its `position.y` is what the view changes.
    UIRect* content = nullptr;
    /// Keep gliding after a release.
    bool inertia = true;
    /// The share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// 1 with the content's top at the top of the area, 0 with its bottom at the bottom; 1 when the
    /// content fits.
    float VerticalNormalizedPosition() const;
    /// Clamped to 0..1; stops any gliding (not a tween that keeps setting it).
    void SetVerticalNormalizedPosition(float position);
    /// Moves the position there over `seconds`, replacing any running tween of this view.
    TweenHandle TweenVerticalNormalizedPosition(float target, float seconds, Ease ease = Ease::QuadOut);
    /// Ends a running tween where it is, without its completion.
    void KillTween();
    bool Tweening() const;
    /// The content's travel: how far it can scroll, in the area's own (unscaled) pixels.
    float ScrollableHeight() const;
    /// The visible area's height in its own (unscaled) pixels.
    float ViewportHeight() const;
    /// Canvas pixels the content moves per second now (positive: the content moves up).
    float Velocity() const { return m_velocity; }
    bool Dragging() const { return m_dragging; }

    // The drag, from the tap dispatcher, in canvas points.
    void BeginDrag(Vec2 canvas);
    void Drag(Vec2 canvas);
    void EndDrag();

    void LateUpdate() override;
    void OnDisable() override;

private:
    /// How far the content is scrolled from the top, in unscaled pixels (0..ScrollableHeight).
    float Offset() const;
    void SetOffset(float offset);
    float ViewScale() const;

    bool m_dragging = false;
    float m_dragStartY = 0.0f;
    float m_dragStartOffset = 0.0f;
    float m_lastOffset = 0.0f;
    float m_velocity = 0.0f;
    TweenHandle m_tween;
};

}  // namespace engine
