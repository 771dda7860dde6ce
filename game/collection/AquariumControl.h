#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class NewFishPopUpControl;
class WindowMuseum;
struct FishDataScript;

/// One species' tile in a museum tab: a small aquarium, closed until the species is caught, then open
/// with its fish swimming inside and tappable for the species' description. When its tab is shown and
/// the museum flagged it as the tab's first new tile, it scrolls the tab so that it comes into sight.
class AquariumControl : public engine::Component {
public:
    static constexpr const char* kBackEntry = "OpenNewFish";
    /// After a tab appears, its tiles ignore taps this long.
    static constexpr float kTapDelaySeconds = 0.5f;
    static constexpr float kScrollSeconds = 2.0f;

    /// The height of the museum's visible scroll area, measured once (0 until then).
    float heightOfTheVisibleAreaMuseum = 0.0f;
    float widthAquarium = 0.0f;
    /// The tile's own picture, its tap target; the object's own when left null.
    engine::Image* currentImg = nullptr;
    /// The object's own when left null.
    engine::Button* selfButton = nullptr;
    int FishId = 0;
    bool isOpen = false;
    /// Scroll the view to this tile at its next showing.
    bool VerticalScroll = false;
    /// The tile's block in the scroll content, pinned to the content's top edge.
    engine::UIRect* RectAquariumBlock = nullptr;
    engine::UIRect* AllContentRect = nullptr;
    game::WindowMuseum* WindowMuseum = nullptr;
    std::shared_ptr<FishDataScript> Data;
    engine::GameObject* BadgeNew = nullptr;
    /// What a closed tile shows over its aquarium (the lock); hidden once open.
    engine::GameObject* ClosedLook = nullptr;
    /// Under the tile: the species' name once open, `closedKey`'s text before.
    engine::Text* FishName = nullptr;
    std::string closedKey = "game_museum_closed";
    /// Filled with the species' description when the tile is tapped.
    NewFishPopUpControl* NewFishPopUp = nullptr;

    void Awake() override;
    void OnEnable() override;

    /// The tap: the species' description in the new-species pop-up.
    void OpenFishDescription();
    float GetWidthAquarium();

    void ShowBadge(bool shown);
    bool BadgeShown() const;

    /// Where the tile's tab must scroll (normalized, 1 = top) to show the tile one tile height below
    /// the top of the visible area: `blockHeight` h, `blockY` the block's top (0 at the content's top,
    /// negative further down), `contentHeight` C, `visibleHeight` V. Nothing when the content does not
    /// scroll (C <= V).
    static std::optional<float> ScrollTarget(float blockHeight, float blockY, float contentHeight,
                                             float visibleHeight);

private:
    engine::Sequence AcceptTapsLater();
    void ScrollIntoSight();
};

}  // namespace game
