#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class UIRect;
}  // namespace engine

namespace game {

class AchievementItem;

/// The achievement list: its rows, their claim buttons and the two row backgrounds. The claim buttons
/// wake 0.6 s after the list is shown, so the tap that opened it claims nothing. Rows that may be
/// claimed stand at the top; rows whose last reward is taken leave the list.
class AchievementControl : public engine::Component {
public:
    static constexpr float kClaimDelay = 0.6f;

    std::vector<engine::Button*> Buttons;
    std::vector<game::AchievementItem*> AchievementItem;
    /// Element 0 the normal row, element 1 a row ready to claim.
    std::array<std::string, 2> ChangeImages;
    /// The scroll view's content, which the rows stack in from its top.
    engine::UIRect* content = nullptr;
    float rowHeight = 200.0f;
    float rowSpacing = 20.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Stacks the shown rows: those that may be claimed first, each group in list order.
    void Arrange();

private:
    void EnableButtons(bool enabled);

    float m_delay = -1.0f;
};

}  // namespace game
