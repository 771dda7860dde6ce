/*
 * Reduces one simulated player's purchases to a few figures and compares them with the bounds the
 * game should keep. Measure walks the purchases in the order they were recorded, and Broken turns
 * each missed bound into a sentence. An empty optional means the event never happened, which
 * Broken reports differently from one that came too late.
 */
#include "tools/balance/BalancePromises.h"

#include <algorithm>
#include <sstream>

namespace balance {
namespace {

constexpr double kFirstHour = 3600.0;
constexpr std::size_t kLine = 0;

std::string Fixed(double value) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << value;
    return text.str();
}

}  // namespace

BalancePromises::Figures BalancePromises::Measure(const BalancePlayer::Result& result) {
    Figures figures;
    // Starting at 0 makes the time before the first purchase count as a wait. With purchases at 50
    // and 70 minutes, the second wait is cut at 60 and counts as 10.
    double previous = 0.0;
    for (const BalancePlayer::Purchase& purchase : result.purchases) {
        if (!figures.firstUpgradeRun) figures.firstUpgradeRun = purchase.run;
        // A wait that runs past the end of the first hour counts up to that end.
        if (previous < kFirstHour)
            figures.longestWaitMinutes = std::max(
                figures.longestWaitMinutes, (std::min(purchase.playSeconds, kFirstHour) - previous) / 60.0);
        previous = purchase.playSeconds;
        const auto line = static_cast<std::size_t>(purchase.line);
        // Only the first purchase that reaches the last level sets the figures.
        if (purchase.level == result.lastLevels[line] && !figures.playHours[line]) {
            figures.playHours[line] = purchase.playSeconds / 3600.0;
            figures.calendarHours[line] = purchase.calendarSeconds / 3600.0;
        }
    }
    // The wait still open at the end of the hour counts as well: a last purchase at 40 minutes
    // gives 20. A player who stopped before the hour was over adds nothing here.
    if (result.playSeconds >= kFirstHour && previous < kFirstHour)
        figures.longestWaitMinutes = std::max(figures.longestWaitMinutes, (kFirstHour - previous) / 60.0);
    return figures;
}

std::vector<std::string> BalancePromises::Broken(const Figures& figures, const Bounds& bounds,
                                                 bool committed) {
    std::vector<std::string> broken;
    if (!figures.firstUpgradeRun || *figures.firstUpgradeRun > bounds.firstUpgradeRuns)
        broken.push_back(
            "the first upgrade comes after " +
            (figures.firstUpgradeRun ? std::to_string(*figures.firstUpgradeRun) + " runs" : "no run") +
            ", not within " + std::to_string(bounds.firstUpgradeRuns));
    if (figures.longestWaitMinutes > bounds.longestWaitMinutes)
        broken.push_back("a wait of " + Fixed(figures.longestWaitMinutes) +
                         " minutes between two purchases in the first hour, more than " +
                         Fixed(bounds.longestWaitMinutes));
    // The promises about the last line level are checked for committed players only.
    if (!committed) return broken;
    const std::optional<double>& hours = figures.playHours[kLine];
    // Measure sets both figures together, so testing `hours` is enough before reading `calendar`.
    const std::optional<double>& calendar = figures.calendarHours[kLine];
    if (!hours) {
        broken.push_back("the last line level is not reached in the hours played");
    } else if (*hours < bounds.fewestLineHours) {
        broken.push_back("the last line level after " + Fixed(*hours) + " hours of play, fewer than " +
                         Fixed(bounds.fewestLineHours));
    } else if (*calendar / 24.0 > bounds.mostLineDays || *calendar < 24.0) {
        // Less than a full day fails as well as too many: 18 calendar hours are reported as 0.75
        // days.
        broken.push_back("the last line level after " + Fixed(*calendar / 24.0) + " days, not within 1 to " +
                         Fixed(bounds.mostLineDays));
    }
    return broken;
}

}  // namespace balance
