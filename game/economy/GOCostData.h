#pragma once

namespace engine {
class ClipPlayer;
class Text;
}  // namespace engine

namespace game {

/// One reusable floating price label: its text and the clip player that holds its clip "CostAnim".
struct GOCostData {
    engine::Text* TextCost = nullptr;
    engine::ClipPlayer* Anim = nullptr;
};

}  // namespace game
