#pragma once

#include "engine/core/Vec2.h"

#include <optional>
#include <vector>

namespace game {

/// Where the bot wants the hook while it climbs: under the most rewarding fish ahead, away from
/// rubbish that would take a place on the hook first. Positions are world units, y up.
class HookSteering {
public:
    struct Target {
        engine::Vec2 position;
        double value = 0.0;
        bool rubbish = false;
    };
    struct Settings {
        float lookAhead = 6.0f;   ///< how far above the hook the bot looks
        float catchWidth = 0.6f;  ///< how close in x an object passes to be hooked
        float bound = 2.5f;       ///< the hook stays within -bound..bound
    };

    explicit HookSteering(Settings settings) : m_settings(settings) {}

    /// The x to steer to, or nothing when neither a fish nor rubbish ahead calls for a move.
    std::optional<float> Aim(engine::Vec2 hook, const std::vector<Target>& targets) const;

private:
    bool Ahead(engine::Vec2 hook, const Target& target) const;
    /// Away from rubbish straight ahead, when no fish calls.
    std::optional<float> Dodge(engine::Vec2 hook, const std::vector<Target>& targets) const;
    double Score(engine::Vec2 hook, const Target& fish, const std::vector<Target>& targets) const;

    Settings m_settings;
};

}  // namespace game
