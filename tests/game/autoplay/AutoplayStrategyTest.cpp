/*
 * Checks which upgrade each autoplay strategy buys next, given the three current prices and the
 * money at hand. Every row of the table builds a strategy, calls Choose once and compares the
 * answer, so rows do not affect each other. A second test covers reading strategy names back.
 */
#include "game/autoplay/AutoplayStrategy.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::AutoplayStrategy;
using game::AutoplayStrategyKind;
using game::UpgradeLine;
using Offers = AutoplayStrategy::Offers;

// Offers hold prices in the order Line, Hook, Offline. An expected nullopt means that nothing is
// bought now, either to save up or because nothing is left.
struct Case {
    const char* what;
    AutoplayStrategyKind kind;
    Offers offers;
    double money;
    std::optional<UpgradeLine> expected;
};

// Stands in a price slot for an upgrade that is finished and has no next price.
constexpr std::nullopt_t kDone = std::nullopt;

TEST(AutoplayStrategy, ChoosesTheNextPurchaseByItsRule) {
    using enum AutoplayStrategyKind;
    // For the Line strategy with the line at 100, an extra at 10 is bought but one at 30 is not,
    // though the money covers both: it is the size of the extra that decides.
    const Case cases[] = {
        {"cheapest takes the cheapest line", Cheapest, {{{100.0}, {40.0}, {60.0}}}, 70.0, UpgradeLine::Hook},
        {"cheapest saves for the cheapest rather than buy a dearer one",
         Cheapest,
         {{{100.0}, {40.0}, {60.0}}},
         30.0,
         std::nullopt},
        {"cheapest skips a finished line",
         Cheapest,
         {{{kDone}, {90.0}, {60.0}}},
         100.0,
         UpgradeLine::Offline},
        {"line buys the line when it can", Line, {{{100.0}, {10.0}, {60.0}}}, 100.0, UpgradeLine::Line},
        {"line buys a small extra while the line is out of reach",
         Line,
         {{{100.0}, {10.0}, {60.0}}},
         50.0,
         UpgradeLine::Hook},
        {"line keeps saving rather than buy a large extra",
         Line,
         {{{100.0}, {30.0}, {60.0}}},
         90.0,
         std::nullopt},
        {"line turns to the others once the line is done",
         Line,
         {{{kDone}, {90.0}, {60.0}}},
         100.0,
         UpgradeLine::Offline},
        {"save buys nothing but the line", Save, {{{100.0}, {1.0}, {1.0}}}, 99.0, std::nullopt},
        {"save turns to the others once the line is done",
         Save,
         {{{kDone}, {5.0}, {3.0}}},
         4.0,
         UpgradeLine::Offline},
        {"nothing is left to buy", Cheapest, {{{kDone}, {kDone}, {kDone}}}, 1e9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoplayStrategy(c.kind).Choose(c.offers, c.money), c.expected) << c.what;
}

TEST(AutoplayStrategy, NamesReadBackAndUnknownNamesAreRefused) {
    for (AutoplayStrategyKind kind :
         {AutoplayStrategyKind::Cheapest, AutoplayStrategyKind::Line, AutoplayStrategyKind::Save})
        EXPECT_EQ(AutoplayStrategy::Parse(AutoplayStrategy::Name(kind)), kind);
    // Names must match exactly; even the enumerator's spelling with a capital letter is refused.
    for (const char* name : {"", "Cheapest", "lines", "save "})
        EXPECT_FALSE(AutoplayStrategy::Parse(name)) << name;
}

}  // namespace
