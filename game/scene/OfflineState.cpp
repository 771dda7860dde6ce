#include "game/scene/OfflineState.h"

#include "engine/app/StateRegistry.h"
#include "engine/core/Clock.h"
#include "game/economy/GetTimeAndDate.h"

#include <nlohmann/json.hpp>

namespace game {

void OfflineState::Register(engine::StateRegistry& registry, const GetTimeAndDate& time) {
    registry.Add("serverTime", [&time] {
        return nlohmann::json{{"NowBeforeStart", engine::Clock::Format(time.NowBeforeStart)},
                              {"convertTime", time.convertTime},
                              {"acceptedReplies", time.acceptedReplies},
                              {"lastOutcome", time.lastOutcome}};
    });
}

}  // namespace game
