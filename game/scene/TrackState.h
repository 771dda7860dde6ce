#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace engine {
class AnimationState;
}

namespace game {

/// The state dump of a skeleton's tracks: the name of the animation each of `tracks` plays, in that
/// order, "" for an empty track or when there is no animation state yet.
class TrackState {
public:
    static nlohmann::json Dump(const engine::AnimationState* state, std::initializer_list<int> tracks);
};

}  // namespace game
