/*
 * Registers a "museum" section whose callback builds a JSON snapshot of the museum. The callback
 * walks the tabs in MuseumControl::kTabs, and DumpTab turns each one into an object, calling
 * DumpTile for its tiles. Values are read when the callback runs, not at registration, so each
 * dump shows the state of that moment.
 */
#include "game/scene/MuseumState.h"

#include "engine/app/StateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/collection/AquariumControl.h"
#include "game/collection/MuseumButton.h"
#include "game/collection/MuseumControl.h"
#include "game/collection/WindowMuseum.h"
#include "game/scene/TrackState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

nlohmann::json DumpTile(const AquariumControl& tile) {
    return {{"FishId", tile.FishId},
            {"isOpen", tile.isOpen},
            {"badge", tile.BadgeShown()},
            {"VerticalScroll", tile.VerticalScroll},
            {"tappable", tile.selfButton && tile.selfButton->Enabled()}};
}

nlohmann::json DumpTab(MuseumControl& museum, MuseumControl::MuseumClickState state) {
    const MuseumControl::Tab tab = museum.TabOf(state);
    nlohmann::json tiles = nlohmann::json::array();
    // Empty slots are skipped, so an array position need not equal a slot index: slots holding a
    // tile, null and a tile give two entries. Match tiles by FishId instead.
    for (const AquariumControl* tile : *tab.tiles)
        if (tile) tiles.push_back(DumpTile(*tile));
    const std::vector<int>* notViewed = museum.NotViewedIds(state);
    // A tab without a button, content or scroll reports false for its flags and 1.0 for the scroll
    // position, and a null notViewed list becomes an empty array. The viewed and tiles pointers
    // are dereferenced unchecked, so TabOf has to supply both.
    return {{"notViewed", notViewed ? nlohmann::json(*notViewed) : nlohmann::json::array()},
            {"viewed", *tab.viewed},
            {"mark", tab.button && tab.button->AlertShown()},
            {"selected", tab.button && tab.button->Shadow && tab.button->Shadow->ActiveSelf()},
            {"tabEnabled", tab.button && tab.button->GetGameObject().Get<engine::Button>()->Enabled()},
            {"shown", tab.content && tab.content->ActiveSelf()},
            {"scroll", tab.scroll ? tab.scroll->VerticalNormalizedPosition() : 1.0f},
            {"tiles", tiles}};
}

}  // namespace

void MuseumState::Register(engine::StateRegistry& registry, MuseumControl& museum) {
    // The callback keeps a reference to the museum, which must therefore outlive its last call.
    registry.Add("museum", [&museum] {
        nlohmann::json tabs;
        for (MuseumControl::MuseumClickState state : MuseumControl::kTabs)
            tabs[MuseumControl::TabName(state)] = DumpTab(museum, state);
        return nlohmann::json{{"open", WindowMuseum::OpenMuseum},
                              {"LastClickState", MuseumControl::TabName(museum.LastClickState)},
                              {"RepeatAlertAnim", museum.RepeatAlertAnim},
                              {"icon", TrackState::Dump(museum.museumAnimationState, {0, 1, 2})},
                              {"tabs", tabs}};
    });
}

}  // namespace game
