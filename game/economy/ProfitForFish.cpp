/*
 * Shows a price on an idle floating label and holds the label over a world point while its clip
 * plays. Showing comes first and remembers which label was used; moving then pins that label, and
 * the late update places it again as the camera moves. Pins match the labels by index.
 */
#include "game/economy/ProfitForFish.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/CanvasPlacement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/ScoreboardControl.h"

namespace game {
namespace {

constexpr const char* kClipName = "CostAnim";

}  // namespace

void ProfitForFish::Start() {
    scoreboardControl = ScoreboardControl::Instance;
}

const GOCostData* ProfitForFish::ShowCostAnim(double costPerCatch) {
    m_lastShown.reset();
    m_pins.resize(GOCost.size());
    for (std::size_t i = 0; i < GOCost.size(); ++i) {
        GOCostData& label = GOCost[i];
        if (!label.TextCost || !label.Anim || label.Anim->IsPlaying()) continue;
        label.TextCost->text = ScoreboardControl::Money(costPerCatch);
        label.Anim->Play(kClipName);
        // Drops the pin of the label's previous use, or the late update would pull it back to the
        // old point.
        m_pins[i].reset();
        m_lastShown = i;
        return &label;
    }
    // Every usable label is busy; with no last label remembered, a following `MoveTo` does
    // nothing.
    return nullptr;
}

void ProfitForFish::MoveTo(engine::Vec2 worldPosition) {
    if (!m_lastShown || *m_lastShown >= m_pins.size()) return;
    m_pins[*m_lastShown] = worldPosition;
    Place(*m_lastShown);
}

void ProfitForFish::LateUpdate() {
    for (std::size_t i = 0; i < m_pins.size() && i < GOCost.size(); ++i)
        if (m_pins[i] && GOCost[i].Anim && GOCost[i].Anim->IsPlaying()) Place(i);
}

void ProfitForFish::Place(std::size_t label) {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::Text* text = GOCost[label].TextCost;
    engine::UIRect* rect = text ? text->GetGameObject().Get<engine::UIRect>() : nullptr;
    if (!camera || !rect || !m_pins[label]) return;
    const engine::Vec2 offset = rect->GetTransform().LocalPosition();
    // The vertical offset is negated: a local position of (10, 30) shifts the centre by (10, -30).
    engine::SetCanvasCentre(*rect, camera->WorldToCanvas(*m_pins[label]) + engine::Vec2{offset.x, -offset.y});
}

}  // namespace game
