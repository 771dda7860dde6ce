/*
 * Checks the x position the autoplay steers the hook towards, from a list of fish and rubbish in
 * the water. Each case calls Aim afresh on one shared steering object, and no value means the hook
 * need not move.
 */
#include "game/autoplay/HookSteering.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using game::HookSteering;
using Target = HookSteering::Target;

constexpr engine::Vec2 kHook{0.0f, -20.0f};

// Positions are given relative to the hook; a positive offset lies ahead of it.
Target Fish(float x, float above, double value = 10.0) {
    return {{x, kHook.y + above}, value, false};
}

Target Rubbish(float x, float above) {
    return {{x, kHook.y + above}, 0.0, true};
}

struct Case {
    const char* what;
    std::vector<Target> water;
    std::optional<float> aim;
};

TEST(HookSteering, AimsUnderFishAheadAndAroundRubbish) {
    // Rubbish at 0.2 is dodged to -1.0, which is 0.2 - 2 * 0.6, two catch widths away. The fish at
    // 2.7 is aimed at from the bound of 2.5.
    const Case cases[] = {
        {"empty water: no move", {}, std::nullopt},
        {"a fish ahead", {Fish(1.5f, 2.0f)}, 1.5f},
        {"the nearer of two equal fish", {Fish(-1.0f, 4.0f), Fish(1.0f, 1.0f)}, 1.0f},
        {"a rarer fish a little further", {Fish(-1.0f, 1.0f, 10.0), Fish(1.0f, 2.0f, 100.0)}, 1.0f},
        {"fish behind the hook or too far ahead are ignored",
         {Fish(1.0f, -2.0f), Fish(1.0f, 20.0f)},
         std::nullopt},
        {"not a fish behind rubbish", {Rubbish(1.0f, 1.0f), Fish(1.0f, 3.0f), Fish(-1.0f, 4.0f)}, -1.0f},
        {"rubbish straight ahead is dodged", {Rubbish(0.2f, 2.0f)}, -1.0f},
        {"rubbish off to the side is left alone", {Rubbish(2.0f, 2.0f)}, std::nullopt},
        {"a fish beyond the edge is aimed at from the edge", {Fish(2.7f, 1.0f)}, 2.5f},
    };
    const HookSteering steering({.lookAhead = 6.0f, .catchWidth = 0.6f, .bound = 2.5f});
    for (const Case& c : cases) {
        const std::optional<float> aim = steering.Aim(kHook, c.water);
        // Must be an ASSERT: the comparison below dereferences the expected value as well.
        ASSERT_EQ(aim.has_value(), c.aim.has_value()) << c.what;
        if (aim) {
            EXPECT_NEAR(*aim, *c.aim, 1e-4f) << c.what;
        }
    }
}

}  // namespace
