#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// How the bot spends its money on the three upgrade lines.
enum class AutoplayStrategyKind {
    Cheapest,  ///< the cheapest next level of the three, as soon as it is affordable
    Line,      ///< the line's next level first; another line only when it costs a tenth of it or less
    Save,      ///< saves for every next line level; the hook and offline earnings once the line is done
};

/// The upgrade lines in the order of the buttons.
enum class UpgradeLine { Line = 0, Hook = 1, Offline = 2 };

/// The bot's choice of the next purchase: a rule over what the upgrade buttons show.
class AutoplayStrategy {
public:
    /// What one button offers: the price of its next level, or nothing when every level is bought.
    struct Offer {
        std::optional<double> price;
    };
    using Offers = std::array<Offer, 3>;

    explicit AutoplayStrategy(AutoplayStrategyKind kind) : m_kind(kind) {}

    /// "cheapest", "line" or "save"; nothing for any other name.
    static std::optional<AutoplayStrategyKind> Parse(std::string_view name);
    static const char* Name(AutoplayStrategyKind kind);
    /// Every name, for messages.
    static std::string Names();

    AutoplayStrategyKind Kind() const { return m_kind; }
    /// The line to buy now with `money`, or nothing (keep saving).
    std::optional<UpgradeLine> Choose(const Offers& offers, double money) const;

private:
    std::optional<UpgradeLine> Cheapest(const Offers& offers, bool withLine) const;

    AutoplayStrategyKind m_kind;
};

}  // namespace game
