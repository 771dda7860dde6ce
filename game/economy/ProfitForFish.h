#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "game/economy/GOCostData.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace game {

class ScoreboardControl;

/// Floating price labels over caught fish, drawn from a fixed set of reusable labels: a label is free
/// while its clip "CostAnim" is not playing. Each label is one active interface object (UIRect with
/// equal anchors, Text, ClipPlayer) placed in canvas pixels; its clip animates the object's local
/// position as a pixel offset, y up. A label moved to a world position stays over it while its clip
/// plays, placed again every LateUpdate through the main camera, so it keeps to the place of the catch.
class ProfitForFish : public engine::Component {
public:
    /// `ScoreboardControl::Instance`, taken before the first frame; formats the prices.
    ScoreboardControl* scoreboardControl = nullptr;
    std::vector<GOCostData> GOCost;

    void Start() override;
    void LateUpdate() override;

    /// Shows "$" and the short price on the first label whose clip is not playing and plays its clip;
    /// returns that label, or null when every label is playing (then nothing is shown).
    const GOCostData* ShowCostAnim(double costPerCatch);
    /// Pins the label shown by the last ShowCostAnim over a world position (nothing when it showed none).
    void MoveTo(engine::Vec2 worldPosition);

private:
    void Place(std::size_t label);

    std::vector<std::optional<engine::Vec2>> m_pins;  ///< world position of each label, by index of GOCost
    std::optional<std::size_t> m_lastShown;
};

}  // namespace game
