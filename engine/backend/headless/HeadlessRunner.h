#pragma once

#include "engine/script/ScriptCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Application;
class HttpClient;
class ManualClock;
class OffscreenTarget;

/// Runs the game without a window: fixed frame steps, input from a scenario script, the clock under
/// the script's control, state dumps and screenshots through an off-screen renderer made on first use.
/// Exit statuses: 0 when the run ends normally (script done, frame limit, quit, SIGTERM or SIGINT), 1
/// when a check fails, 2 for a malformed or missing script. Only quitting (the `quit` command, the
/// game's own quit request, a stop signal) ends the game with its focus-loss, pause and quit events,
/// so it saves; a script or frame limit that runs out just stops, like a test harness pulling the plug.
class HeadlessRunner {
public:
    struct Options {
        double fps = 60.0;
        std::optional<std::int64_t> frameLimit;
        std::string shotAtEnd;  ///< PNG written when the run ends, if set
        std::string script;     ///< a file, "-" for standard input, empty for none
        /// A script starts once the first scene has loaded the next one, before that one's first frame.
        bool scriptAfterSceneSwitch = false;
    };

    HeadlessRunner(Application& app, ManualClock& clock, Options options);
    ~HeadlessRunner();

    int Run();
    /// Commands can also be fed one by one (tests); returns a status when the run must end.
    std::optional<int> Execute(const ScriptCommand& command);

private:
    /// The script, standard input or plain frames, whichever the options name.
    std::optional<int> RunInput();
    std::optional<int> RunScriptFile(const std::string& path);
    /// Standard input, line by line, each command run before the next line is waited for.
    std::optional<int> RunScriptStream();
    /// A stop signal (SIGTERM, SIGINT) ends the game as a quit does.
    std::optional<int> EndOnStopSignal();
    std::optional<int> RunFrames(std::int64_t count);
    /// Runs the loading frames until the loaded scene is due, within a bound, and switches it in.
    std::optional<int> RunUntilSceneSwitch();
    std::optional<int> RunSeconds(const ScriptCommand& command);
    std::optional<int> Tap(const ScriptCommand& command);
    std::optional<int> Dump(const std::string& file);
    std::optional<int> Shot(const std::string& file);
    std::optional<int> Fail(const ScriptCommand& command, const std::string& message);
    bool LimitReached() const;
    int Finish(int status);

    Application& m_app;
    ManualClock& m_clock;
    Options m_options;
    std::unique_ptr<OffscreenTarget> m_offscreen;
    std::int64_t m_framesRun = 0;
    std::string m_scriptName;
};

}  // namespace engine
