// The game's entry point: reads the command line, picks the backend, assembles the play scene and runs it.

#include "engine/app/Application.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/AtlasLibrary.h"
#include "engine/backend/sdl/PreloadedImages.h"
#include "engine/backend/sdl/SdlMixerAudio.h"
#include "engine/backend/sdl/SdlPixelImageLoader.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlSystem.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/InstallLayout.h"
#include "engine/io/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/autoplay/AutoplayControl.h"
#include "game/core/ConstantsManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/scene/GameScenes.h"
#include "game/scene/SceneConfig.h"
#include "game/services/CheckInternetConnection.h"
#include "sdk/analytics/JsonLinesAnalytics.h"
#include "sdk/haptics/PlatformHaptics.h"
#include "sdk/notifications/DesktopNotifications.h"
#include "sdk/notifications/RecordingNotifications.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The options write into this object by reference, so it has to outlive the parser's run. The
// initialisers are the defaults. An empty string stands for an option not given, while the
// optionals keep a given zero apart from silence: --ads-fill 0 sets the rate to zero, and leaving
// it out keeps the scene's rate.
struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;
    double fps = 60.0;
    std::string shot;
    std::string script;
    std::string dataDir;
    std::string assets;
    std::uint32_t seed = 1;
    bool log = false;
    std::string probeUrl;
    std::string language;
    std::optional<float> adsFill;
    bool fullscreen = false;
    std::optional<game::AutoplayStrategyKind> autoplay;
    std::string timeUrl;
    std::string caFile;
};

// A certificate bundle is small; anything larger is not one.
constexpr std::uintmax_t kMaxCaFileBytes = 1024 * 1024;

// Follows CLI11's convention for checks: an empty string accepts the value and any other text is
// the error shown. A file of exactly 1048576 bytes passes, while an empty one or one a byte larger
// is refused.
std::string CaFileCheck(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no such file: " + path;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest value of its type, so the error is tested first and
    // the message prints 0 instead of that number.
    if (error || size == 0 || size > kMaxCaFileBytes)
        return path + ": " + std::to_string(error ? 0 : size) + " bytes, expected 1 to " +
               std::to_string(kMaxCaFileBytes);
    return {};
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// CLI11's own range check lets "nan" through (every comparison with it is false), and its messages
// for whole numbers quote the limits of double: these say what is wanted.
CLI::Validator NumberFrom(double low, double high) {
    // Built once and captured by value, because the validator is called long after this function
    // has returned.
    const std::string wanted =
        "a number from " + CLI::detail::to_string(low) + " to " + CLI::detail::to_string(high);
    return CLI::Validator(
        [low, high, wanted](std::string& text) {
            double value = 0.0;
            // from_chars ignores the locale and skips no leading spaces. It stops at the first
            // character it cannot use: "30fps" yields 30 with end at the "f", so the comparison
            // with the end of the text refuses it.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = error == std::errc() && end == text.data() + text.size();
            if (whole && std::isfinite(value) && value >= low && value <= high) return std::string();
            return Quoted(text) + " is not " + wanted;
        },
        "NUMBER");
}

// Passing the largest int64 as the high end means no upper limit and changes the wording: the
// frames option asks for "a whole number of 0 or more", the seed for one "from 0 to 4294967295".
CLI::Validator WholeNumberFrom(std::int64_t low, std::int64_t high) {
    const std::string wanted =
        "a whole number " + (high == std::numeric_limits<std::int64_t>::max()
                                 ? "of " + std::to_string(low) + " or more"
                                 : "from " + std::to_string(low) + " to " + std::to_string(high));
    return CLI::Validator(
        [low, high, wanted](std::string& text) {
            std::int64_t value = 0;
            // A number too large for int64 sets error, so it is refused and not wrapped. "1.5" is
            // refused as well, since parsing stops at the point.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = error == std::errc() && end == text.data() + text.size();
            if (whole && value >= low && value <= high) return std::string();
            return Quoted(text) + " is not " + wanted;
        },
        "N");
}

// A language tag such as "ru", "de-DE", "pt_BR" or "zh-Hant-TW": a primary code of two or three
// letters, then subtags of one to eight letters or digits.
bool IsLanguageTag(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isAlphanumeric = [&isLetter](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    // Takes one subtag per pass. For "zh-Hant-TW" end is 2, then 7, then 10, which is the size of
    // the text, so the third pass returns true.
    for (std::size_t start = 0, part = 0;; ++part) {
        // After the last separator the search returns npos, which min turns into the length of the
        // text.
        const std::size_t end = std::min(text.find_first_of("-_", start), text.size());
        const std::string_view subtag = text.substr(start, end - start);
        // Emptiness is refused in each position. "de-" leaves an empty second subtag, "de--DE" an
        // empty middle one, and an empty text fails the length test of the primary code.
        const bool fits =
            part == 0 ? subtag.size() >= 2 && subtag.size() <= 3 && std::ranges::all_of(subtag, isLetter)
                      : !subtag.empty() && subtag.size() <= 8 && std::ranges::all_of(subtag, isAlphanumeric);
        if (!fits) return false;
        if (end == text.size()) return true;
        start = end + 1;
    }
}

// --lang takes a language tag, or the name of a language ("Russian", "russian"), which becomes its tag.
CLI::Validator LanguageTagOrName() {
    return CLI::Validator(
        [](std::string& text) {
            // Names are looked up first and replaced by their tag. Text that is no known name has
            // to pass IsLanguageTag, which judges the form alone, so "xx" is accepted whether or
            // not such a language exists.
            if (std::optional<std::string> code = game::LocalizationManager::LanguageCodeFor(text)) {
                text = *code;
                return std::string();
            }
            if (IsLanguageTag(text)) return std::string();
            return Quoted(text) + " is neither a language tag (ru, de-DE) nor a language name (Russian)";
        },
        "LANGUAGE");
}

CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& text) {
            // An empty name is refused because ChooseDataFolder reads an empty dataDir as "not
            // given" and would quietly use the default folder.
            if (text.empty()) return std::string("an empty folder name");
            std::error_code error;
            // A folder that does not exist yet is accepted, since main creates it before the game
            // starts. What is refused is a path already taken by something other than a folder.
            if (std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error))
                return Quoted(text) + " is not a folder";
            return std::string();
        },
        "DIR");
}

CLI::Validator ScriptFile() {
    return CLI::Validator(
        [](std::string& text) {
            std::error_code error;
            // The dash stands for standard input, so it is accepted before the file system is
            // asked about it.
            if (text == "-" || std::filesystem::is_regular_file(text, error)) return std::string();
            if (std::filesystem::is_directory(text, error))
                return Quoted(text) + " is a folder, not a script";
            return Quoted(text) + ": no such script file";
        },
        "FILE");
}

// --autoplay alone plays the cheapest-first strategy; --autoplay=NAME names another.
CLI::Option* AddAutoplayOption(CLI::App& cli, CommandLine& options) {
    // expected(0, 1) makes the value optional, and the bare option arrives as an empty name. The
    // check and the callback both have to treat that name as valid.
    return cli
        .add_option_function<std::string>(
            "--autoplay",
            [&options](const std::string& name) {
                // CLI11 runs the check below before this callback, so Parse is known to give a
                // value for any name that is not empty and can be dereferenced.
                options.autoplay = name.empty() ? game::AutoplayStrategyKind::Cheapest
                                                : *game::AutoplayStrategy::Parse(name);
            },
            "A bot plays the game: " + game::AutoplayStrategy::Names() + " (default cheapest)")
        ->expected(0, 1)
        ->check(CLI::Validator(
            [](const std::string& name) {
                if (name.empty() || game::AutoplayStrategy::Parse(name)) return std::string();
                return Quoted(name) + " is not a strategy (" + game::AutoplayStrategy::Names() + ")";
            },
            "STRATEGY"));
}

// The device's languages, unless the command line names one.
std::vector<std::string> PreferredLanguages(const CommandLine& options) {
    // The named language replaces the device's whole list and is not put in front of it, so no
    // other device language is left to fall back on.
    if (!options.language.empty()) return {options.language};
    return engine::SdlSystem::PreferredLanguages();
}

// Takes the first that applies: the folder from the command line, the user's folder reported by
// SDL, or, when SDL reports none, a folder under the current working directory.
std::string ChooseDataFolder(const CommandLine& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string folder = engine::SdlSystem::PrefPath("Fishing", "Fishing");
    return folder.empty() ? std::string("./userdata/") : folder;
}

// The game's data and sounds: those installed beside the executable, or the build's own for a run where
// it was built; --assets names another data folder.
std::optional<engine::InstallLayout::Folders> ChooseGameFolders(const CommandLine& options) {
    const engine::InstallLayout layout(
        FISHING_SHARE_FOLDER,
        {FISHING_BUILD_FOLDER, {FISHING_DATA_DIR, FISHING_AUDIO_DIR, FISHING_ATLAS_DIR}});
    const std::string executableFolder = engine::SdlSystem::BasePath();
    // Looked up even when --assets is given, because the sounds still come from the located
    // folders. If nothing is located then, the audio path stays empty and the run goes on.
    std::optional<engine::InstallLayout::Folders> folders = layout.Locate(executableFolder);
    // The atlases are made of the game's own data folder; another one has its pictures rasterised.
    if (!options.assets.empty())
        return engine::InstallLayout::Folders{options.assets, folders ? folders->audio : "", ""};
    // Reached only without --assets. The empty result makes main end with status 2.
    if (!folders)
        std::cerr << "fishing: no game data found: " << layout.InstalledAssets(executableFolder)
                  << " does not exist; name the data folder with --assets DIR\n";
    return folders;
}

// A missing scene.json does not stop the game: the error is logged and a default-constructed
// configuration is returned, which the command line can still override.
game::SceneConfig LoadSceneConfig(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText("scene");
    if (!text) {
        engine::Log::Error("scene.json not found under " + resources.Root() +
                           ", using the built-in scene values");
        return {};
    }
    return game::SceneConfig::Parse(*text, "scene.json");
}

// The part both kinds of run share. The caller owns the platform, clock and audio and keeps them
// alive until this returns; run drives the finished application and gives the exit status. The
// order of the locals matters, since they are destroyed in reverse: whatever app refers to has to
// be declared above it.
int RunGame(const CommandLine& options, const engine::InstallLayout::Folders& folders,
            engine::Platform& platform, engine::Clock& clock, engine::Audio& audio,
            const std::function<int(engine::Application&)>& run) {
    engine::Resources resources(folders.assets);
    game::SceneConfig config = LoadSceneConfig(resources);
    // The overrides come after the scene file is parsed and before the configuration is handed to
    // GameScenes::Start, so the command line wins. The time address is a static of
    // ConstantsManager and not part of config, but it too has to be set before the scenes start.
    if (!options.probeUrl.empty()) config.connectivity.probeUrl = options.probeUrl;
    if (options.adsFill) config.ads.fillRate = *options.adsFill;
    if (!options.timeUrl.empty()) game::ConstantsManager::TimeFromServer = options.timeUrl;
    // The services outlive the application: its objects may still use them while they are destroyed.
    engine::HttpClient http;
    http.SetCaFile(options.caFile);
    engine::SdlPixelImageLoader images;
    sdk::PlatformHaptics haptics(platform);
    // Event times follow the game's clock, so a scripted run writes the same lines every time.
    sdk::JsonLinesAnalytics analytics(platform.DataFolder() + "analytics.jsonl",
                                      [&clock] { return clock.UtcNow(); });
    // The reminder is a desktop notification beside the window, and a record scripts can see headless.
    sdk::RecordingNotifications recordedNotifications;
    // Declared outside the branch so that it lives as long as the other services, and optional so
    // that a headless run never constructs it.
    std::optional<sdk::DesktopNotifications> desktopNotifications;
    if (!options.headless)
        desktopNotifications.emplace(
            sdk::DesktopNotifications::Options{platform.DataFolder() + "reminder.json", "Fishing",
                                               folders.assets + "/art/icon.png"},
            clock, platform);
    // The cast gives both arms of the conditional a common type; two different classes derived
    // from Notifications would not convert to each other.
    sdk::Notifications& notifications = desktopNotifications
                                            ? static_cast<sdk::Notifications&>(*desktopNotifications)
                                            : recordedNotifications;
    engine::Application app(platform, clock, {folders.assets, options.seed, config.fixedStep});
    if (desktopNotifications) {
        // Can be set only now, because the check asks app for its focus: a window without focus
        // counts as being in the background.
        desktopNotifications->SetBackgroundCheck([&app] { return !app.IsFocused(); });
        app.Loop().AddSystem(*desktopNotifications);
    } else {
        app.State().Add("notifications",
                        [&recordedNotifications] { return recordedNotifications.DumpState(); });
    }
    app.SetHttp(http);
    app.SetImages(images);
    app.SetAudio(audio);
    app.State().Add("audio", [&audio] { return audio.DumpState(); });
    app.State().Add("analytics", [&analytics] { return analytics.DumpState(); });
    // The loading screen comes first and loads the play scene's sounds in the background, and its
    // pictures where frames are drawn: a headless run draws none until a screenshot asks for one.
    engine::AtlasLibrary::Open(folders.atlas);
    game::PlaySceneAssets::ImageJob pictures;
    if (!options.headless)
        pictures = [&folders](const std::vector<std::string>& names) {
            return engine::AtlasLibrary::Jobs(folders.assets, names);
        };
    game::GameScenes::Start(
        app, config, {&haptics, &analytics, &notifications}, audio, pictures, [&app, &options] {
            // The scene is asked for inside the callback, so the bot joins the one that is current
            // when the callback runs. It shares the application's seed, so --seed governs both.
            if (options.autoplay)
                game::AutoplayControl::AddTo(app.GetScene(),
                                             {.strategy = *options.autoplay, .seed = options.seed});
        });
    // Said once the game has set its log switch, so that only a run with --log shows it.
    engine::Log::Info("game data: " + folders.assets + ", sounds: " + folders.audio +
                      ", atlases: " + (folders.atlas.empty() ? "none" : folders.atlas));
    // The status is kept aside so that the loading is stopped and the picture stores are emptied
    // while app still exists.
    const int status = run(app);
    // The worker may still be reading pictures of the atlases closed here.
    app.Scenes().StopLoading();
    engine::PreloadedImages::Clear();
    engine::AtlasLibrary::Close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Fishing: cast, steer the hook through the depths, haul the catch and sell it."};
    CommandLine options;
    cli.add_flag("--headless", options.headless,
                 "Run without a window or audio device, at a fixed frame step");
    cli.add_option("--frames", options.frames, "End after this many frames")
        ->check(WholeNumberFrom(0, std::numeric_limits<std::int64_t>::max()));
    cli.add_option("--fps", options.fps, "Frames per second of game time in headless runs (default 60)")
        ->check(NumberFrom(1.0, 1000.0));
    cli.add_option("--shot", options.shot, "Write the last frame as a PNG file when the run ends");
    cli.add_option("--script", options.script, "Scenario script to run headless ('-' reads standard input)")
        ->check(ScriptFile());
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saves and settings (default: the user's data folder)")
        ->check(FolderName());
    // Unlike --data-dir, this folder has to exist already, because the game reads from it and does
    // not create it.
    cli.add_option("--assets", options.assets,
                   "The game's data folder (art, tables, scene.json; default: the installed one)")
        ->check(CLI::ExistingDirectory);
    // The upper limit is that of the 32-bit field, so 4294967296 is turned down with the
    // validator's own message before CLI11 converts the text.
    cli.add_option("--seed", options.seed, "Seed of the random generator (default 1)")
        ->check(WholeNumberFrom(0, std::numeric_limits<std::uint32_t>::max()));
    cli.add_flag("--log", options.log, "Force the engine log on from the start, to standard error");
    cli.add_option("--probe-url", options.probeUrl, "Address of the connectivity probe (http or https)")
        ->check([](const std::string& url) {
            return game::CheckInternetConnection::IsUsableProbeUrl(url) ? std::string()
                                                                        : "not an http(s) address";
        });
    // The validator is attached with transform because it rewrites its text: check would work on a
    // copy, and "Russian" would reach options.language unchanged.
    cli.add_option("--lang", options.language,
                   "Device language to start with, as a code (ru, de-DE) or a name (Russian); a stored "
                   "choice still wins")
        ->transform(LanguageTagOrName());
    cli.add_option("--ads-fill", options.adsFill, "Fill rate of the simulated ad network, 0 to 1")
        ->check(NumberFrom(0.0, 1.0));
    cli.add_flag("--fullscreen", options.fullscreen,
                 "Start the window in fullscreen (F11 or Alt+Enter switch)");
    AddAutoplayOption(cli, options);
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
        // A request for help also arrives as a ParseError. exit prints the fitting text and
        // returns 0 for help, which is kept; every other code becomes 2.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    // Done before the folders are chosen and the scene is loaded, so that their messages are
    // logged too.
    if (options.log) engine::Log::Force(true);
    // A script implies a headless run. This has to be settled before the branch below, and RunGame
    // reads the same flag to choose notifications and pictures.
    if (!options.script.empty()) options.headless = true;
    const std::optional<engine::InstallLayout::Folders> folders = ChooseGameFolders(options);
    if (!folders) return 2;

    const std::string dataFolder = ChooseDataFolder(options);
    std::error_code ignored;
    // An existing folder is no error here, and a failure to create one is ignored, so the run goes
    // on either way.
    std::filesystem::create_directories(dataFolder, ignored);

    if (options.headless) {
        engine::RecordingPlatform platform(dataFolder, PreferredLanguages(options));
        // The manual clock starts at the present local time and offset. The runner below receives
        // the same clock that RunGame gives to the game, so both see one time.
        engine::ManualClock clock(engine::SystemClock().LocalNow(), engine::SystemClock().UtcOffset());
        engine::SilentAudio audio(folders->audio);
        // Capturing by reference is enough, as RunGame calls the function before it returns, while
        // the clock, options and folders still exist.
        return RunGame(options, *folders, platform, clock, audio, [&](engine::Application& app) {
            engine::HeadlessRunner::Options run{options.fps, options.frames, options.shot, options.script,
                                                true};
            return engine::HeadlessRunner(app, clock, run).Run();
        });
    }
    // The windowed run uses neither fps nor script: a script has already forced the headless
    // branch, and fps sets the frame step there.
    engine::SdlPlatform platform(dataFolder, PreferredLanguages(options));
    engine::SystemClock clock;
    engine::SdlMixerAudio audio(folders->audio);
    return RunGame(options, *folders, platform, clock, audio, [&](engine::Application& app) {
        engine::SdlWindowBackend::Options window;
        window.frameLimit = options.frames;
        window.shotAtEnd = options.shot;
        window.iconPath = folders->assets + "/art/icon.png";
        window.fullscreen = options.fullscreen;
        return engine::SdlWindowBackend(app, window).Run();
    });
}
