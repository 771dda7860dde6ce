/*
 * Plays the game's own play scene with a bot, one frame at a time, and records what the player
 * earns and buys. Play repeats PlaySession on one clock, and each session builds a new application
 * over the same save folder. RunFrame moves clock and game by one step and then calls Observe,
 * which turns changes in money and levels into income, purchases and samples. The running totals
 * in m_now and m_runsBefore outlive the sessions. Write turns a finished result into two CSV
 * files.
 */
#include "tools/balance/BalancePlayer.h"

#include "engine/app/Application.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/autoplay/AutoplayControl.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "game/ui/UIControl.h"

#include <cstdio>
#include <fstream>

namespace balance {
namespace {

// Any start will do; the game only looks at the time between sessions.
constexpr std::int64_t kFirstDay = 1'767'254'400;  // 2026-01-01T08:00:00 local
// A player puts the game away between runs; a bot that never gets there within this is stuck.
constexpr double kWindDownPatience = 300.0;

// Samples over which the income while playing is averaged.
constexpr std::size_t kIncomeWindow = 10;
// Indexed by the number of the upgrade line, so the order must match the arrays that LevelsOf and
// LastLevelsOf return.
constexpr const char* kLineNames[] = {"line", "hook", "offline"};

game::SceneConfig LoadConfig(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText("scene");
    if (!text) return {};
    return game::SceneConfig::Parse(*text, "scene.json");
}

std::array<int, 3> LevelsOf(const game::UpgradeButtonsControl& upgrades) {
    return {upgrades.FishingLineArray.State, upgrades.HookArray.State, upgrades.OfflineArray.State};
}

std::array<int, 3> LastLevelsOf(const game::UpgradeButtonsControl& upgrades) {
    // Levels count from 0, so a table of 5 entries ends at level 4. An empty table gives 0, which
    // Done counts as reached from the start.
    const auto last = [](std::size_t size) { return size == 0 ? 0 : static_cast<int>(size) - 1; };
    return {last(upgrades.FishingLineArray.CurrInfo.size()), last(upgrades.HookArray.CurrInfo.size()),
            last(upgrades.OfflineArray.ArrOfflineData.size())};
}

}  // namespace

BalancePlayer::Result BalancePlayer::Play() {
    engine::ManualClock clock(kFirstDay);
    m_calendarStart = static_cast<double>(clock.LocalNow());
    for (int session = 1; PlaySession(clock, session); ++session) {
        // An absence moves only the calendar: half a minute adds 30 seconds to the clock and
        // nothing to playSeconds. Fractions of a second are dropped.
        if (m_plan.absenceMinutes > 0.0) clock.Move(static_cast<std::int64_t>(m_plan.absenceMinutes * 60.0));
    }
    m_result.playSeconds = m_now.playSeconds;
    return m_result;
}

bool BalancePlayer::PlaySession(engine::ManualClock& clock, int session) {
    engine::RecordingPlatform platform(m_plan.folder + "/data/", {"en"});
    engine::Resources resources(m_plan.assets);
    const game::SceneConfig config = LoadConfig(resources);
    engine::SilentAudio audio("");
    // The session number goes into this seed and the bot's, so sessions differ from each other
    // while the same plan gets the same seeds again. Plan seed 5 gives the application 6 in the
    // first session and 7 in the second.
    engine::Application app(
        platform, clock,
        {m_plan.assets, m_plan.seed + static_cast<std::uint32_t>(session), config.fixedStep});
    app.SetAudio(audio);
    game::PlaySceneBuilder(app, config).Build();
    game::AutoplayControl& bot = game::AutoplayControl::AddTo(
        app.GetScene(),
        {.strategy = m_plan.strategy, .seed = m_plan.seed * 7919u + static_cast<std::uint32_t>(session)});
    const auto* upgrades = app.GetScene().FindComponent<game::UpgradeButtonsControl>();
    const game::DataManagerScript* data = game::DataManagerScript::Existing();
    if (!upgrades || !data) {
        engine::Log::Error("balance: the play scene has no upgrades or no saved game");
        return false;
    }
    m_result.lastLevels = LastLevelsOf(*upgrades);
    // The levels carry over from the last session: the saved ones reach the buttons only at the first frame.
    m_lastMoney = data->GameData.money;

    const double limit = m_plan.playHours * 3600.0;
    // A session is measured from the play time already used: with 30-minute sessions, one that
    // starts at 1,830 seconds ends at 3,630. Without absences a single session runs to the overall
    // limit.
    const double sessionEnd =
        m_plan.absenceMinutes > 0.0 ? m_now.playSeconds + m_plan.sessionMinutes * 60.0 : limit;
    while (m_now.playSeconds < std::min(sessionEnd, limit) && !Done()) RunFrame(app, clock, bot, session);
    // Winding down uses the same RunFrame, so its time, income and purchases are recorded too, and
    // total play time can pass the plan's limit.
    bot.windDown = true;
    for (double waited = 0.0; !bot.AtRest() && waited < kWindDownPatience; waited += 1.0 / m_plan.fps)
        RunFrame(app, clock, bot, session);
    // The next session has a new bot, so this one's casts move into the running total here. Doing
    // it before the last Observe of the session would count them twice.
    m_runsBefore += bot.Casts();
    app.Shutdown();
    return m_now.playSeconds < limit && !Done();
}

void BalancePlayer::RunFrame(engine::Application& app, engine::ManualClock& clock, game::AutoplayControl& bot,
                             int session) {
    const double step = 1.0 / m_plan.fps;
    // The clock moves first, so the frame and the observation after it both see the new time.
    clock.Advance(step);
    app.RunFrame(step, false);
    m_now.playSeconds += step;
    Observe(clock, bot, session);
}

void BalancePlayer::Observe(engine::ManualClock& clock, game::AutoplayControl& bot, int session) {
    const auto* upgrades = bot.GetScene().FindComponent<game::UpgradeButtonsControl>();
    const game::DataManagerScript* data = game::DataManagerScript::Existing();
    if (!upgrades || !data) return;
    m_now.calendarSeconds = static_cast<double>(clock.LocalNow()) - m_calendarStart;
    m_now.session = session;
    m_now.runs = m_runsBefore + bot.Casts();
    // Only a rise is income. From 100 to 130 adds 30, while a fall to 80 adds nothing and becomes
    // the new baseline. A rise while the offline earnings window is open counts as offline income,
    // any other as active.
    const double money = data->GameData.money;
    if (money > m_lastMoney) {
        const game::UIControl* windows = game::UIControl::Existing();
        (windows && windows->IsOpenedWindow(game::WindowOfflineEarning::kId) ? m_now.offlineIncome
                                                                             : m_now.activeIncome) +=
            money - m_lastMoney;
    }
    m_lastMoney = m_now.money = money;
    const std::array<int, 3> levels = LevelsOf(*upgrades);
    // Must run before m_now.levels is overwritten. A jump from level 2 to 4 in one frame records
    // levels 3 and 4 with the same times. Because m_now.levels survives between sessions, levels
    // restored from the save are not recorded as bought again.
    for (std::size_t line = 0; line < levels.size(); ++line)
        for (int level = m_now.levels[line] + 1; level <= levels[line]; ++level)
            m_result.purchases.push_back({static_cast<game::UpgradeLine>(line), level, m_now.playSeconds,
                                          m_now.calendarSeconds, m_now.runs});
    m_now.levels = levels;
    m_now.depth =
        upgrades->FishingLineArray.CurrInfo.empty() ? 0 : upgrades->FishingLineArray.Current().Ability;
    m_now.offlinePerSecond = upgrades->currentMoneyPerSec;
    if (m_now.playSeconds >= m_nextSample) {
        m_result.samples.push_back(m_now);
        // Adding the period to the planned time, not to the current one, stops a late frame from
        // shifting later samples. As m_nextSample starts at 0, the first frame observed gives a
        // sample.
        m_nextSample += m_plan.sampleSeconds;
    }
}

bool BalancePlayer::Done() const {
    // Index 0 is the fishing line, the one level checked when the plan stops there. The last
    // levels must be known by now, which is why PlaySession fills them before its first call.
    for (std::size_t line = 0; line < (m_plan.untilLastLine ? 1 : m_now.levels.size()); ++line)
        if (m_now.levels[line] < m_result.lastLevels[line]) return false;
    return true;
}

bool BalancePlayer::Write(const Plan& plan, const Result& result) {
    std::ofstream samples(plan.folder + "/" + plan.name + ".csv");
    // BalanceReport's plots pick these columns by position, so inserting or moving one means
    // changing the plots as well.
    samples << "play_hours,calendar_hours,session,money,line_level,hook_level,offline_level,depth_m,runs,"
               "active_income,offline_income,offline_per_min,active_per_min\n";
    for (std::size_t i = 0; i < result.samples.size(); ++i) {
        const Sample& s = result.samples[i];
        // Row 25 is compared with row 15, and the first ten rows with row 0. Row 0 is compared
        // with itself, so its zero minutes take the branch that writes 0 instead of dividing.
        const Sample& before = result.samples[i >= kIncomeWindow ? i - kIncomeWindow : 0];
        const double minutes = (s.playSeconds - before.playSeconds) / 60.0;
        samples << s.playSeconds / 3600.0 << ',' << s.calendarSeconds / 3600.0 << ',' << s.session << ','
                << s.money << ',' << s.levels[0] << ',' << s.levels[1] << ',' << s.levels[2] << ',' << s.depth
                << ',' << s.runs << ',' << s.activeIncome << ',' << s.offlineIncome << ','
                << s.offlinePerSecond * 60.0f << ','
                << (minutes > 0.0 ? (s.activeIncome - before.activeIncome) / minutes : 0.0) << '\n';
    }
    std::ofstream levels(plan.folder + "/" + plan.name + "-levels.csv");
    levels << "line,level,play_hours,calendar_hours,runs\n";
    for (const Purchase& p : result.purchases)
        levels << kLineNames[static_cast<std::size_t>(p.line)] << ',' << p.level << ','
               << p.playSeconds / 3600.0 << ',' << p.calendarSeconds / 3600.0 << ',' << p.run << '\n';
    return static_cast<bool>(samples) && static_cast<bool>(levels);
}

}  // namespace balance
