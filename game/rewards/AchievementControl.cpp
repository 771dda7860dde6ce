/*
 * Stacks the visible achievement rows and holds their claim buttons back for a moment after the
 * list is shown. Showing the list starts a countdown in m_delay, Update runs it down and then
 * enables the buttons, and hiding the list disables them again.
 */
#include "game/rewards/AchievementControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/rewards/AchievementItem.h"

namespace game {

void AchievementControl::OnEnable() {
    m_delay = kClaimDelay;
    Arrange();
}

void AchievementControl::OnDisable() {
    m_delay = -1.0f;
    EnableButtons(false);
}

void AchievementControl::Update() {
    // A negative delay means that no countdown is running, so the buttons are enabled once per
    // showing.
    if (m_delay < 0.0f) return;
    m_delay -= GetScene().GetTime().UnscaledDeltaTime();
    if (m_delay < 0.0f) EnableButtons(true);
}

void AchievementControl::EnableButtons(bool enabled) {
    for (engine::Button* button : Buttons)
        if (button) button->interactable = enabled;
}

void AchievementControl::Arrange() {
    std::vector<game::AchievementItem*> order;
    for (const bool claimable : {true, false})
        for (game::AchievementItem* row : AchievementItem)
            if (row && row->GetGameObject().ActiveSelf() && row->Claimable() == claimable)
                order.push_back(row);
    // Three shown rows of height 200 and spacing 20 get their centres at 120, 340 and 560, and top
    // ends at 680.
    float top = rowSpacing;
    for (game::AchievementItem* row : order) {
        if (engine::UIRect* rect = row->GetGameObject().Get<engine::UIRect>())
            rect->position.y = top + rowHeight / 2.0f;
        top += rowHeight + rowSpacing;
    }
    if (!content) return;
    // Pinned to the view's top: the centre sits half the height below it.
    content->size.y = top;
    content->position.y = top / 2.0f;
}

}  // namespace game
