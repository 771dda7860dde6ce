// The balance simulator: many simulated players through the real game, headless and faster than real
// time, in parallel processes; CSV files per player, a summary, and gnuplot plots.

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include "tools/balance/BalancePlayer.h"
#include "tools/balance/BalancePromises.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/RewardSizing.h"
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Options {
    std::string out = "balance-out";
    std::string assets = FISHING_DATA_DIR;
    std::vector<std::string> strategies{"cheapest", "line", "save"};
    int seeds = 2;
    double hours = 12.0;
    // A committed player: three sessions of twenty minutes a day.
    double sessionMinutes = 20.0;
    // 20 minutes of play and 460 away make 480, so three such rounds fill a day of 1440 minutes.
    double absenceMinutes = 460.0;
    bool nonstop = true;
    double fps = 60.0;
    // hardware_concurrency may return 0 when the count is unknown, and PlayAll needs at least one
    // job: with 0 it would wait for a child before starting one.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool check = false;
    bool untilLastLine = false;
    bool plots = true;
    // When set, main only sizes the rewards and simulates nobody.
    std::string rewards;
    // Read only when `check` is on.
    balance::BalancePromises::Bounds bounds;
};

/// The daily gifts and achievement rewards of the tables against the measured stages: the figures as
/// Markdown on standard output, each broken rule on standard error; status 1 when any is broken.
int SizeRewards(const Options& options) {
    std::ifstream file(options.rewards);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const balance::RewardSizing sizing(balance::RewardSizing::ParseStages(text),
                                       balance::RewardSizing::ReadTables(engine::Resources(options.assets)));
    // The tables are printed before the rules are tested, so the figures are there even when the
    // status is 1.
    std::cout << sizing.Markdown();
    const std::vector<std::string> broken = sizing.Broken();
    for (const std::string& line : broken) std::cerr << "balance: " << line << '\n';
    return broken.empty() ? 0 : 1;
}

// Makes one plan for each combination of strategy, schedule and seed: the defaults give 3 * 2 * 2
// = 12 players. Seeds start again at 1 for each strategy and schedule.
std::vector<balance::BalancePlayer::Plan> PlanPlayers(const Options& options) {
    std::vector<balance::BalancePlayer::Plan> plans;
    std::vector<double> absences{options.absenceMinutes};
    // With an absence of 0 the first schedule already plays non-stop. A second one would repeat
    // its plan names, and two processes would then clear and write the same folders.
    if (options.nonstop && options.absenceMinutes > 0.0) absences.push_back(0.0);
    for (const std::string& name : options.strategies)
        for (double absence : absences)
            for (int seed = 1; seed <= options.seeds; ++seed) {
                balance::BalancePlayer::Plan plan;
                // The result of Parse is used without a check; main limits the names to a fixed
                // list, which must hold only names that Parse knows.
                plan.strategy = *game::AutoplayStrategy::Parse(name);
                // Names such as cheapest-away-s1 must be unique, because they also name the
                // player's folder.
                plan.name = name + (absence > 0.0 ? "-away" : "-nonstop") + "-s" + std::to_string(seed);
                plan.assets = options.assets;
                plan.folder = options.out + "/" + plan.name;
                plan.seed = static_cast<std::uint32_t>(seed);
                plan.playHours = options.hours;
                plan.sessionMinutes = options.sessionMinutes;
                plan.absenceMinutes = absence;
                plan.fps = options.fps;
                plan.untilLastLine = options.untilLastLine;
                plans.push_back(plan);
            }
    return plans;
}

// In a child process: 0 when the player kept every promise, 1 when not, 2 when its files failed.
int PlayOne(const balance::BalancePlayer::Plan& plan, const Options& options) {
    std::error_code error;
    // Files of an earlier run go first, so that none of them is taken for this run's result.
    std::filesystem::remove_all(plan.folder, error);
    std::filesystem::create_directories(plan.folder + "/data", error);
    const balance::BalancePlayer::Result result = balance::BalancePlayer(plan).Play();
    const balance::BalancePromises::Figures figures = balance::BalancePromises::Measure(result);
    if (!balance::BalancePlayer::Write(plan, result) ||
        !balance::BalanceReport::WriteFigures(plan, figures, result.playSeconds / 3600.0)) {
        std::cerr << "balance: cannot write the files of " << plan.name << " in " << plan.folder << "\n";
        return 2;
    }
    // Without --check a broken promise does not count, and the status tells only whether the files
    // were written.
    if (!options.check) return 0;
    const std::vector<std::string> broken =
        balance::BalancePromises::Broken(figures, options.bounds, plan.absenceMinutes > 0.0);
    for (const std::string& line : broken) std::cerr << "balance: " << plan.name << ": " << line << "\n";
    return broken.empty() ? 0 : 1;
}

// Runs every player in a process of its own, `jobs` at a time; the worst exit status.
int PlayAll(const std::vector<balance::BalancePlayer::Plan>& plans, const Options& options) {
    // Holds the children still running, by process id; its size is the number of busy jobs and the
    // names serve the messages.
    std::map<pid_t, std::string> running;
    int worst = 0;
    const auto reap = [&running, &worst] {
        int status = 0;
        // Blocks until any one child ends, so a free place goes to the next plan whichever player
        // finishes first.
        const pid_t pid = ::wait(&status);
        if (pid <= 0) return;
        // A child ended by a signal has no exit status of its own and counts as 2.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
        if (code != 0 && code != 1) std::cerr << "balance: " << running[pid] << " ended abnormally\n";
        worst = std::max(worst, code);
        running.erase(pid);
    };
    for (const balance::BalancePlayer::Plan& plan : plans) {
        while (static_cast<int>(running.size()) >= options.jobs) reap();
        // fork copies unwritten output into the child, where it could be printed a second time.
        std::cout.flush();
        const pid_t pid = ::fork();
        // The child must not return into this loop and start players itself; _exit ends it here,
        // without running the exit handlers or flushing the stdio buffers it inherited.
        if (pid == 0) ::_exit(PlayOne(plan, options));
        if (pid < 0) {
            std::cerr << "balance: cannot start a process for " << plan.name << "\n";
            return 2;
        }
        running[pid] = plan.name;
    }
    while (!running.empty()) reap();
    return worst;
}

}  // namespace

// Returns 0 on success, 1 for a broken promise or reward rule and 2 when files, plots or a
// player's process fail; a parse error leaves with CLI11's own status.
int main(int argc, char** argv) {
    CLI::App cli{"Runs simulated players through the game and plots their progress."};
    Options options;
    cli.add_option("--out", options.out, "Folder for the CSV files and plots")->capture_default_str();
    cli.add_option("--assets", options.assets, "The game's data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--strategies", options.strategies, "Strategies of the bot")
        ->delimiter(',')
        ->check(CLI::IsMember({"cheapest", "line", "save"}))
        ->capture_default_str();
    cli.add_option("--seeds", options.seeds, "Players per strategy and schedule")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    cli.add_option("--hours", options.hours, "Hours of play at most, per player")
        ->check(CLI::Range(0.01, 1000.0))
        ->capture_default_str();
    cli.add_option("--session-minutes", options.sessionMinutes, "Minutes of play per session")
        ->check(CLI::Range(1.0, 1440.0))
        ->capture_default_str();
    cli.add_option("--absence-minutes", options.absenceMinutes,
                   "Minutes away between sessions (0: every player plays non-stop)")
        ->check(CLI::Range(0.0, 100000.0))
        ->capture_default_str();
    // The leading ! makes the flag store false, so --no-nonstop clears a field that starts as
    // true.
    cli.add_flag("!--no-nonstop", options.nonstop, "Only players with absences, none playing non-stop");
    cli.add_option("--fps", options.fps, "Frames per second of game time")
        ->check(CLI::Range(10.0, 240.0))
        ->capture_default_str();
    cli.add_option("--jobs", options.jobs, "Players simulated at once (default: every core)")
        ->check(CLI::Range(1, 1024));
    cli.add_flag("--check", options.check, "Fail (status 1) when a player breaks a promise of the tables");
    cli.add_option("--longest-wait", options.bounds.longestWaitMinutes,
                   "Minutes allowed between two purchases in the first hour")
        ->check(CLI::Range(0.1, 600.0))
        ->capture_default_str();
    cli.add_option("--most-days", options.bounds.mostLineDays, "Days allowed to the last line level")
        ->check(CLI::Range(1.0, 10000.0))
        ->capture_default_str();
    cli.add_flag("--until-last-line", options.untilLastLine, "Stop each player at the last line level");
    cli.add_flag("!--no-plots", options.plots, "Write no plots");
    cli.add_option("--rewards", options.rewards,
                   "Only size the daily gifts and achievement rewards against this file of measured stages "
                   "(tests/data/ActiveIncome.csv) and print the figures")
        ->check(CLI::ExistingFile);
    // Returns from main on a parse error and also for --help, so nothing below runs in those
    // cases.
    CLI11_PARSE(cli, argc, argv);
    // The game's own log stays off, as in a normal run; the simulator says what it does.
    engine::Log::SetEnabled(false);
    // Taken before the output folder is created, as sizing only prints.
    if (!options.rewards.empty()) return SizeRewards(options);

    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    const std::vector<balance::BalancePlayer::Plan> plans = PlanPlayers(options);
    std::cout << "balance: " << plans.size() << " players, up to " << options.hours << " hours of play each, "
              << options.jobs << " at a time\n";
    const auto start = std::chrono::steady_clock::now();
    const int status = PlayAll(plans, options);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The players ran in other processes, so their hours come back through their figures files; a
    // player without a readable one adds 0.
    double played = 0.0;
    for (const balance::BalancePlayer::Plan& plan : plans)
        played += balance::BalanceReport::PlayedHours(plan).value_or(0.0);
    std::cout << "balance: " << played << " hours of play in " << wall << " s: " << played / wall
              << " simulated hours per second\n";
    // Written even when a player broke a promise. A failure here or in the plots replaces the
    // players' status with 2.
    if (!balance::BalanceReport::WriteSummary(options.out, plans)) return 2;
    std::cout << "balance: " << options.out << "/summary.csv\n";
    if (options.plots && !balance::BalanceReport::Plot(options.out, plans)) return 2;
    return status;
}
