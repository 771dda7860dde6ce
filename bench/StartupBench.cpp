// The time from starting the game's process to the end of its first frame, headless and in a window,
// beside the floor programs of bench/floor/ (the least a program doing the same must do): the counters
// floor_ms and ratio_to_floor say how far the game is from it. The window variant needs a display
// (run under xvfb-run) and is skipped without one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program to its end; the seconds it took, or a negative number when it failed.
double SecondsToRun(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A data folder whose remembered window size is the given one, as the player's last window was.
std::string DataFolderForWindow(const std::string& name, int width, int height) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.json")
        << R"({"window.width": {"int": )" << width << R"(}, "window.height": {"int": )" << height << "}}";
    return folder.string();
}

// Times the game in the benchmark's loop, then the floor as often, and reports both.
void TimeAgainstFloor(benchmark::State& state, const std::vector<std::string>& game,
                      const std::vector<std::string>& floor) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = SecondsToRun(game);
        if (seconds < 0.0) {
            state.SkipWithError("the game failed");
            return;
        }
        gameSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    double floorSeconds = 0.0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        const double seconds = SecondsToRun(floor);
        if (seconds < 0.0) {
            state.SkipWithError("the floor program failed");
            return;
        }
        floorSeconds += seconds;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / runs * 1000.0;
    state.counters["ratio_to_floor"] = gameSeconds / floorSeconds;
}

void ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string data = DataFolderForWindow("fishing-bench-startup", 540, 960);
    TimeAgainstFloor(state, {FISHING_GAME_BINARY, "--headless", "--frames", "1", "--data-dir", data},
                     {FISHING_FLOOR_HEADLESS});
}
BENCHMARK(ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void WindowStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = width * 16 / 9;
    const std::string data = DataFolderForWindow("fishing-bench-window", width, height);
    TimeAgainstFloor(state, {FISHING_GAME_BINARY, "--frames", "1", "--data-dir", data},
                     {FISHING_FLOOR_WINDOW, std::to_string(width), std::to_string(height)});
}
BENCHMARK(WindowStartToFirstFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
