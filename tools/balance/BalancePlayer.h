#pragma once

#include "game/autoplay/AutoplayStrategy.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Application;
class ManualClock;
}  // namespace engine

namespace game {
class AutoplayControl;
}

namespace balance {

/// One simulated player: the real game, headless at fixed steps and never drawn, played by the bot in
/// sessions with absences between them (the game is quit, the clock moves on, the game starts again
/// over the same saves), until the play time is used up or the levels the plan asks for are bought.
class BalancePlayer {
public:
    struct Plan {
        std::string name;    ///< of the player, in file names
        std::string assets;  ///< the game's data folder
        std::string folder;  ///< for this player's saves and CSV files
        game::AutoplayStrategyKind strategy = game::AutoplayStrategyKind::Cheapest;
        std::uint32_t seed = 1;
        double playHours = 8.0;
        double sessionMinutes = 30.0;
        double absenceMinutes = 0.0;  ///< 0: one session without a break
        double fps = 60.0;
        double sampleSeconds = 60.0;
        bool untilLastLine = false;  ///< stop at the last line level rather than with everything bought
    };
    /// The moment a level was bought.
    struct Purchase {
        game::UpgradeLine line = game::UpgradeLine::Line;
        int level = 0;
        double playSeconds = 0.0;
        double calendarSeconds = 0.0;
        int run = 0;  ///< casts before it
    };
    struct Sample {
        double playSeconds = 0.0;
        double calendarSeconds = 0.0;
        int session = 0;
        double money = 0.0;
        std::array<int, 3> levels{};
        int depth = 0;  ///< metres of line
        int runs = 0;
        double activeIncome = 0.0;   ///< earned by playing, so far
        double offlineIncome = 0.0;  ///< collected on returns, so far
        float offlinePerSecond = 0.0f;
    };
    struct Result {
        std::vector<Sample> samples;
        std::vector<Purchase> purchases;
        std::array<int, 3> lastLevels{};  ///< the highest level of each line
        double playSeconds = 0.0;
    };

    explicit BalancePlayer(Plan plan) : m_plan(std::move(plan)) {}

    Result Play();
    /// samples as <folder>/<name>.csv, purchases as <folder>/<name>-levels.csv; false when unwritable.
    static bool Write(const Plan& plan, const Result& result);

private:
    /// One session; false once the player has nothing left to do.
    bool PlaySession(engine::ManualClock& clock, int session);
    void RunFrame(engine::Application& app, engine::ManualClock& clock, game::AutoplayControl& bot,
                  int session);
    void Observe(engine::ManualClock& clock, game::AutoplayControl& bot, int session);
    /// Every level is bought (or the line's last, when that is where the plan stops).
    bool Done() const;

    Plan m_plan;
    Result m_result;
    double m_calendarStart = 0.0;
    double m_lastMoney = 0.0;
    double m_nextSample = 0.0;
    int m_runsBefore = 0;
    Sample m_now;
};

}  // namespace balance
