// The game's entry point: reads the command line, picks the backend, assembles the play scene and runs it.

#include "engine/app/Application.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlMixerAudio.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlSystem.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/core/ConstantsManager.h"
#include "game/scene/PlaySceneBuilder.h"
#include "game/scene/SceneConfig.h"
#include "game/services/CheckInternetConnection.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "sdk/haptics/PlatformHaptics.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;
    double fps = 60.0;
    std::string shot;
    std::string script;
    std::string dataDir;
    std::string assets = FISHING_DATA_DIR;
    std::uint32_t seed = 1;
    bool log = false;
    std::string probeUrl;
    std::string language;
    std::optional<float> adsFill;
    std::string timeUrl;
    std::string caFile;
};

// A certificate bundle is small; anything larger is not one.
constexpr std::uintmax_t kMaxCaFileBytes = 1024 * 1024;

std::string CaFileCheck(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no such file: " + path;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxCaFileBytes)
        return path + ": " + std::to_string(error ? 0 : size) + " bytes, expected 1 to " +
               std::to_string(kMaxCaFileBytes);
    return {};
}

// The device's languages, unless the command line names one.
std::vector<std::string> PreferredLanguages(const CommandLine& options) {
    if (!options.language.empty()) return {options.language};
    return engine::SdlSystem::PreferredLanguages();
}

std::string ChooseDataFolder(const CommandLine& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string folder = engine::SdlSystem::PrefPath("Fishing", "Fishing");
    return folder.empty() ? std::string("./userdata/") : folder;
}

game::SceneConfig LoadSceneConfig(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText("scene");
    if (!text) {
        engine::Log::Error("scene.json not found under " + resources.Root() +
                           ", using the built-in scene values");
        return {};
    }
    return game::SceneConfig::Parse(*text, "scene.json");
}

int RunGame(const CommandLine& options, engine::Platform& platform, engine::Clock& clock,
            engine::Audio& audio, const std::function<int(engine::Application&)>& run) {
    engine::Resources resources(options.assets);
    game::SceneConfig config = LoadSceneConfig(resources);
    if (!options.probeUrl.empty()) config.connectivity.probeUrl = options.probeUrl;
    if (options.adsFill) config.ads.fillRate = *options.adsFill;
    if (!options.timeUrl.empty()) game::ConstantsManager::TimeFromServer = options.timeUrl;
    // The services outlive the application: its objects may still use them while they are destroyed.
    engine::HttpClient http;
    http.SetCaFile(options.caFile);
    sdk::PlatformHaptics haptics(platform);
    // Event times follow the game's clock, so a scripted run writes the same lines every time.
    sdk::JsonLinesAnalytics analytics(platform.DataFolder() + "analytics.jsonl",
                                      [&clock] { return clock.UtcNow(); });
    engine::Application app(platform, clock, {options.assets, options.seed, config.fixedStep});
    app.SetHttp(http);
    app.SetAudio(audio);
    app.State().Add("audio", [&audio] { return audio.DumpState(); });
    app.State().Add("analytics", [&analytics] { return analytics.DumpState(); });
    game::PlaySceneBuilder(app, config, {&haptics, &analytics}).Build();
    return run(app);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Fishing: cast, steer the hook through the depths, haul the catch and sell it."};
    CommandLine options;
    cli.add_flag("--headless", options.headless,
                 "Run without a window or audio device, at a fixed frame step");
    cli.add_option("--frames", options.frames, "End after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--fps", options.fps, "Frames per second of game time in headless runs (default 60)")
        ->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--shot", options.shot, "Write the last frame as a PNG file when the run ends");
    cli.add_option("--script", options.script, "Scenario script to run headless ('-' reads standard input)");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saves and settings (default: the user's data folder)");
    cli.add_option("--assets", options.assets, "The game's data folder (art, tables, scene.json)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the random generator (default 1)");
    cli.add_flag("--log", options.log, "Force the engine log on from the start, to standard error");
    cli.add_option("--probe-url", options.probeUrl, "Address of the connectivity probe (http or https)")
        ->check([](const std::string& url) {
            return game::CheckInternetConnection::IsUsableProbeUrl(url) ? std::string()
                                                                        : "not an http(s) address";
        });
    cli.add_option("--lang", options.language,
                   "Device language code to start with, such as ru or de-DE (a stored choice still wins)");
    cli.add_option("--ads-fill", options.adsFill, "Fill rate of the simulated ad network, 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--time-url", options.timeUrl,
                   "Address of the time service (https), instead of the scene's")
        ->check([](const std::string& url) {
            return game::ConstantsManager::IsSecureUrl(url) ? std::string() : "not an https address";
        });
    cli.add_option("--ca-file", options.caFile,
                   "PEM file of the certificate authorities to trust instead of the system's")
        ->check(CaFileCheck);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (options.log) engine::Log::Force(true);
    if (!options.script.empty()) options.headless = true;

    const std::string dataFolder = ChooseDataFolder(options);
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);

    if (options.headless) {
        engine::RecordingPlatform platform(dataFolder, PreferredLanguages(options));
        engine::ManualClock clock(engine::SystemClock().LocalNow(), engine::SystemClock().UtcOffset());
        engine::SilentAudio audio(FISHING_AUDIO_DIR);
        return RunGame(options, platform, clock, audio, [&](engine::Application& app) {
            engine::HeadlessRunner::Options run{options.fps, options.frames, options.shot, options.script};
            return engine::HeadlessRunner(app, clock, run).Run();
        });
    }
    engine::SdlPlatform platform(dataFolder, PreferredLanguages(options));
    engine::SystemClock clock;
    engine::SdlMixerAudio audio(FISHING_AUDIO_DIR);
    return RunGame(options, platform, clock, audio, [&](engine::Application& app) {
        engine::SdlWindowBackend::Options window;
        window.frameLimit = options.frames;
        window.shotAtEnd = options.shot;
        return engine::SdlWindowBackend(app, window).Run();
    });
}
