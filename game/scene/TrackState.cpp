/*
 * Lists the animations playing on chosen tracks as a JSON array of names.
 */
#include "game/scene/TrackState.h"

#include "engine/anim/AnimationState.h"

#include <string>

namespace game {

nlohmann::json TrackState::Dump(const engine::AnimationState* state, std::initializer_list<int> tracks) {
    nlohmann::json names = nlohmann::json::array();
    for (const int track : tracks) {
        // A default entry tests false, so a null `state` gives the same "" as an empty track.
        const engine::TrackEntry entry = state ? state->GetCurrent(track) : engine::TrackEntry();
        names.push_back(entry ? std::string(entry.AnimationName()) : std::string());
    }
    return names;
}

}  // namespace game
