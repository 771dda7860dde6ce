/*
 * Scrolls a content rectangle vertically by drag, glide or tween. These all end in SetOffset,
 * which clamps the travel and writes the content's position. LateUpdate measures the finger's
 * speed during a drag and spends it as a glide afterwards, comparing offsets through m_lastOffset.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this speed (pixels per second) gliding stops.
constexpr float kRestingSpeed = 1.0f;
// How quickly the measured speed follows the finger: about a tenth of a second.
constexpr float kSpeedSmoothing = 10.0f;

}  // namespace

float ScrollRect::ViewScale() const {
    const UIRect* area = GetGameObject().Get<UIRect>();
    const float scale = area ? area->CanvasScale().y : 1.0f;
    // A window scaled to nothing while it opens scrolls nothing.
    return std::abs(scale) > 1e-6f ? scale : 0.0f;
}

float ScrollRect::ViewportHeight() const {
    const UIRect* area = GetGameObject().Get<UIRect>();
    const float scale = ViewScale();
    return area && scale != 0.0f ? area->CanvasBox().size.y / scale : 0.0f;
}

float ScrollRect::ScrollableHeight() const {
    return content ? std::max(0.0f, content->size.y - ViewportHeight()) : 0.0f;
}

// position.y holds the content's centre, so content 1000 tall has offset 0 at y 500 and offset 150
// at y 350.
float ScrollRect::Offset() const {
    return content ? content->size.y / 2.0f - content->position.y : 0.0f;
}

void ScrollRect::SetOffset(float offset) {
    if (!content) return;
    content->position.y = content->size.y / 2.0f - std::clamp(offset, 0.0f, ScrollableHeight());
}

float ScrollRect::VerticalNormalizedPosition() const {
    const float travel = ScrollableHeight();
    // With a travel of 600, an offset of 150 gives 1 - 150 / 600 = 0.75.
    return travel > 0.0f ? std::clamp(1.0f - Offset() / travel, 0.0f, 1.0f) : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    m_velocity = 0.0f;
    const float clamped = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
    SetOffset((1.0f - clamped) * ScrollableHeight());
    // Keeps a jump made during a drag from being measured as finger speed.
    m_lastOffset = Offset();
}

TweenHandle ScrollRect::TweenVerticalNormalizedPosition(float target, float seconds, Ease ease) {
    KillTween();
    m_velocity = 0.0f;
    m_tween = Tweener::Of(GetScene())
                  .Float(
                      GetGameObject(), VerticalNormalizedPosition(), target, seconds,
                      [this](float position) { SetVerticalNormalizedPosition(position); }, ease);
    return m_tween;
}

void ScrollRect::KillTween() {
    if (!m_tween.IsValid()) return;
    Tweener::Of(GetScene()).Kill(m_tween);
    m_tween = {};
}

bool ScrollRect::Tweening() const {
    // The handle test comes first, so a view that never tweened does not create a Tweener just by
    // asking.
    return m_tween.IsValid() && Tweener::Of(GetScene()).IsRunning(m_tween);
}

void ScrollRect::BeginDrag(Vec2 canvas) {
    // The finger takes over from a tween or a glide.
    KillTween();
    m_dragging = true;
    m_dragStartY = canvas.y;
    m_dragStartOffset = Offset();
    m_lastOffset = m_dragStartOffset;
    m_velocity = 0.0f;
}

void ScrollRect::Drag(Vec2 canvas) {
    const float scale = ViewScale();
    if (!m_dragging || scale == 0.0f) return;
    // Measured from the drag's start rather than added up, so clamping at an edge loses nothing
    // when the finger returns. At scale 0.5, moving up 30 canvas pixels scrolls 60.
    SetOffset(m_dragStartOffset + (m_dragStartY - canvas.y) / scale);
}

void ScrollRect::EndDrag() {
    m_dragging = false;
    if (!inertia) m_velocity = 0.0f;
}

void ScrollRect::LateUpdate() {
    const float dt = GetScene().GetTime().UnscaledDeltaTime();
    if (!(dt > 0.0f)) return;
    const float offset = Offset();
    if (m_dragging) {
        const float measured = (offset - m_lastOffset) / dt;
        // At dt 0.02 the speed closes a fifth of the gap; the cap at 1 stops a long frame from
        // overshooting.
        m_velocity += (measured - m_velocity) * std::min(1.0f, dt * kSpeedSmoothing);
    } else if (m_velocity != 0.0f) {
        const float wanted = offset + m_velocity * dt;
        SetOffset(wanted);
        // Tests the unclamped target, since SetOffset has already held the content at the edge.
        const bool atEdge = wanted <= 0.0f || wanted >= ScrollableHeight();
        // Raising the rate to dt makes the slowdown independent of frame rate: 1000 becomes 135
        // after one second at 0.135.
        m_velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (atEdge || std::abs(m_velocity) < kRestingSpeed) m_velocity = 0.0f;
    }
    m_lastOffset = Offset();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = 0.0f;
}

}  // namespace engine
