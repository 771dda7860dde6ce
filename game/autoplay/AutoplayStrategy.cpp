/*
 * Picks the next upgrade purchase by one of three fixed rules and turns those rules into text
 * names and back. Choose first settles which upgrade is wanted, then checks its price against the
 * money, so an unaffordable wish means saving, not a second choice. Nothing but the rule itself is
 * kept between calls.
 */
#include "game/autoplay/AutoplayStrategy.h"

namespace game {
namespace {

// Parse and Names both walk this table, so a kind left out of it can be neither parsed nor listed.
constexpr AutoplayStrategyKind kKinds[] = {AutoplayStrategyKind::Cheapest, AutoplayStrategyKind::Line,
                                           AutoplayStrategyKind::Save};
// A purchase this small next to the line's price hardly delays the line.
constexpr double kSmallNextToTheLine = 0.1;

bool Affordable(const AutoplayStrategy::Offer& offer, double money) {
    return offer.price && *offer.price <= money;
}

}  // namespace

std::optional<AutoplayStrategyKind> AutoplayStrategy::Parse(std::string_view name) {
    for (AutoplayStrategyKind kind : kKinds)
        if (name == Name(kind)) return kind;
    return std::nullopt;
}

const char* AutoplayStrategy::Name(AutoplayStrategyKind kind) {
    switch (kind) {
        case AutoplayStrategyKind::Line:
            return "line";
        case AutoplayStrategyKind::Save:
            return "save";
        case AutoplayStrategyKind::Cheapest:
            break;
    }
    return "cheapest";
}

std::string AutoplayStrategy::Names() {
    std::string names;
    for (AutoplayStrategyKind kind : kKinds) names += (names.empty() ? "" : ", ") + std::string(Name(kind));
    return names;
}

// Equal prices go to the earlier button, because a later one must be strictly cheaper. Leaving out
// the line means starting at index 1, which relies on UpgradeLine::Line being 0.
std::optional<UpgradeLine> AutoplayStrategy::Cheapest(const Offers& offers, bool withLine) const {
    std::optional<UpgradeLine> best;
    for (std::size_t i = withLine ? 0 : 1; i < offers.size(); ++i) {
        if (!offers[i].price) continue;
        if (!best || *offers[i].price < *offers[static_cast<std::size_t>(*best)].price)
            best = static_cast<UpgradeLine>(i);
    }
    return best;
}

std::optional<UpgradeLine> AutoplayStrategy::Choose(const Offers& offers, double money) const {
    const Offer& line = offers[static_cast<std::size_t>(UpgradeLine::Line)];
    std::optional<UpgradeLine> wanted;
    switch (m_kind) {
        case AutoplayStrategyKind::Cheapest:
            wanted = Cheapest(offers, true);
            break;
        case AutoplayStrategyKind::Line:
            // With the line at 1000 and 500 in hand, a cheapest other level of 80 is wanted, as it
            // is within 100; at 150 nothing is. Once the line is sold out, the cheapest other
            // level is wanted at any price.
            if (Affordable(line, money) || !line.price) {
                wanted = line.price ? std::optional(UpgradeLine::Line) : Cheapest(offers, false);
            } else if (const std::optional<UpgradeLine> other = Cheapest(offers, false);
                       other &&
                       *offers[static_cast<std::size_t>(*other)].price <= *line.price * kSmallNextToTheLine) {
                wanted = other;
            }
            break;
        case AutoplayStrategyKind::Save:
            wanted = line.price ? std::optional(UpgradeLine::Line) : Cheapest(offers, false);
            break;
    }
    if (wanted && Affordable(offers[static_cast<std::size_t>(*wanted)], money)) return wanted;
    return std::nullopt;
}

}  // namespace game
