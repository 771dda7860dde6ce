#include "game/autoplay/HookSteering.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Rubbish fills a place that a fish would have paid for: it costs about one good fish.
constexpr double kRubbishCostInFish = 1.0;

}  // namespace

bool HookSteering::Ahead(engine::Vec2 hook, const Target& target) const {
    const float above = target.position.y - hook.y;
    return above > -m_settings.catchWidth && above <= m_settings.lookAhead &&
           std::fabs(target.position.x) <= m_settings.bound + m_settings.catchWidth;
}

double HookSteering::Score(engine::Vec2 hook, const Target& fish, const std::vector<Target>& targets) const {
    const float above = fish.position.y - hook.y;
    // Nearer fish first: the far ones swim away before the hook gets there.
    double score = fish.value / (1.0 + std::max(0.0f, above));
    for (const Target& other : targets) {
        if (!other.rubbish || !Ahead(hook, other) || other.position.y - hook.y > above) continue;
        if (std::fabs(other.position.x - fish.position.x) < m_settings.catchWidth)
            score -= kRubbishCostInFish * fish.value;
    }
    return score;
}

std::optional<float> HookSteering::Aim(engine::Vec2 hook, const std::vector<Target>& targets) const {
    std::optional<float> aim;
    double best = 0.0;
    for (const Target& target : targets) {
        if (target.rubbish || !Ahead(hook, target)) continue;
        const double score = Score(hook, target, targets);
        if (score > best) {
            best = score;
            aim = std::clamp(target.position.x, -m_settings.bound, m_settings.bound);
        }
    }
    return aim ? aim : Dodge(hook, targets);
}

std::optional<float> HookSteering::Dodge(engine::Vec2 hook, const std::vector<Target>& targets) const {
    for (const Target& target : targets) {
        if (!target.rubbish || !Ahead(hook, target)) continue;
        const float apart = hook.x - target.position.x;
        if (std::fabs(apart) >= m_settings.catchWidth) continue;
        // To the side away from it, or towards the middle when it is straight above.
        const float side = apart != 0.0f ? std::copysign(1.0f, apart) : (hook.x > 0.0f ? -1.0f : 1.0f);
        float x = target.position.x + side * 2.0f * m_settings.catchWidth;
        if (std::fabs(x) > m_settings.bound) x = target.position.x - side * 2.0f * m_settings.catchWidth;
        return std::clamp(x, -m_settings.bound, m_settings.bound);
    }
    return std::nullopt;
}

}  // namespace game
