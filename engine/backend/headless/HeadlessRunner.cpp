/*
 * Drives the application frame by frame from a script file, from lines on standard input, or with
 * no script at all. The steps pass an optional status around: empty means carry on, while a value
 * ends the run with that exit status, so callers return it at once. Game frames go through
 * RunFrames, which moves the manual clock and the game by the same fixed step, counts the frame
 * and looks for a stop signal. Run may first wait for a scene switch, then works through the
 * input, and Finish can add a last screenshot.
 */
#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/app/Application.h"
#include "engine/backend/headless/DescriptorLineReader.h"
#include "engine/backend/headless/StopSignals.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/script/ScriptParser.h"
#include "engine/ui/UIRect.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kStatusFailed = 1;
// Also the status when a dump or a screenshot cannot be written.
constexpr int kStatusBadScript = 2;
// Beyond the client's own timeouts: a request always ends before this.
constexpr std::chrono::milliseconds kNetworkPatience{30000};
// Far beyond any command; a longer line from standard input is refused rather than gathered for good.
constexpr std::size_t kMaxInputLineBytes = 64 * 1024;
// A load delivers everything the frame after it starts; a first scene that never asks for the next
// one is a fault, and waiting for good would hide it.
constexpr std::int64_t kMaxLoadingFrames = 600;

}  // namespace

HeadlessRunner::HeadlessRunner(Application& app, ManualClock& clock, Options options)
    : m_app(app), m_clock(clock), m_options(std::move(options)) {
    // The step is 1 / fps, so a rate of zero or less would give an endless or a backward step.
    if (m_options.fps <= 0.0) m_options.fps = 60.0;
    m_app.Loop().WaitForReplies(kNetworkPatience);
    // Frames must replay exactly: every load is delivered whole the frame after it began.
    m_app.SetLockstepLoading(true);
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run() {
    // SIGTERM and SIGINT end the game as a player leaving it would, saving on the way out.
    const StopSignals stopSignals;
    std::optional<int> status;
    // Without a script there is nothing to hold back, so the option then has no effect.
    if (!m_options.script.empty() && m_options.scriptAfterSceneSwitch) status = RunUntilSceneSwitch();
    if (!status) status = RunInput();
    // Input that simply runs out leaves no status and counts as success.
    return Finish(status.value_or(0));
}

// Picks the source of input: "-" is standard input, any other text is a file, and no script means
// plain frames. m_scriptName is set first because error messages begin with it.
std::optional<int> HeadlessRunner::RunInput() {
    if (m_options.script == "-") {
        m_scriptName = "stdin";
        return RunScriptStream();
    }
    if (!m_options.script.empty()) {
        m_scriptName = m_options.script;
        return RunScriptFile(m_options.script);
    }
    if (m_options.frameLimit) return RunFrames(*m_options.frameLimit);
    // With neither script nor limit, the game runs until it ends by itself or a stop signal comes.
    std::optional<int> status;
    while (!status) status = RunFrames(1);
    return status;
}

int HeadlessRunner::Finish(int status) {
    // A failed expectation still gets its picture, which can show what went wrong; an unusable
    // script does not.
    if (!m_options.shotAtEnd.empty() && status != kStatusBadScript) {
        // A failed screenshot replaces only a status of 0, so an earlier failure stays the one
        // reported.
        if (const std::optional<int> shot = Shot(m_options.shotAtEnd); shot && status == 0) status = *shot;
    }
    return status;
}

std::optional<int> HeadlessRunner::RunScriptFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A folder opens as a stream too, and reads as an empty script.
    std::error_code ignored;
    if (!file || !std::filesystem::is_regular_file(path, ignored)) {
        std::cerr << path << ": cannot open the script\n";
        return kStatusBadScript;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The whole text is parsed before the first command runs, so a mistake on the last line is
    // found before any command takes effect. The stream variant cannot do this: there, earlier
    // lines have already run.
    const ScriptParser::ScriptResult parsed = ScriptParser::ParseScript(text.str());
    if (!parsed.Ok()) {
        std::cerr << path << ": " << parsed.error << '\n';
        return kStatusBadScript;
    }
    for (const ScriptCommand& command : parsed.commands)
        if (std::optional<int> status = Execute(command)) return status;
    return std::nullopt;
}

std::optional<int> HeadlessRunner::RunScriptStream() {
    DescriptorLineReader input(STDIN_FILENO, kMaxInputLineBytes);
    std::string line;
    // Counts each line read, including those that hold no command, so that messages name the right
    // one.
    for (int number = 1;; ++number) {
        // The reader asks for the stop signal while it waits, so a run idling on an open pipe can
        // still be ended.
        switch (input.Next(line, StopSignals::Received)) {
            case DescriptorLineReader::Outcome::End:
                return std::nullopt;
            case DescriptorLineReader::Outcome::Stopped:
                return EndOnStopSignal();
            case DescriptorLineReader::Outcome::TooLong:
                std::cerr << m_scriptName << ": line " << number << ": longer than " << kMaxInputLineBytes
                          << " bytes\n";
                return kStatusBadScript;
            case DescriptorLineReader::Outcome::Line:
                break;
        }
        const ScriptParser::LineResult parsed = ScriptParser::ParseLine(line, number);
        if (!parsed.Ok()) {
            std::cerr << m_scriptName << ": " << parsed.error << '\n';
            return kStatusBadScript;
        }
        if (!parsed.command) continue;
        if (std::optional<int> status = Execute(*parsed.command)) return status;
        // Output to a pipe is buffered; flushing after each command lets the sender read the
        // answer before it writes the next line.
        std::cout.flush();
    }
}

// Counts as a regular end, hence status 0. The caller must return this status, as no more frames
// should follow the shutdown.
std::optional<int> HeadlessRunner::EndOnStopSignal() {
    Log::Info("a stop signal ends the game");
    m_app.Shutdown();
    return 0;
}

// The count covers the whole run, including the frames spent waiting for the first scene switch.
// Without a limit this is always false.
bool HeadlessRunner::LimitReached() const {
    return m_options.frameLimit && m_framesRun >= *m_options.frameLimit;
}

std::optional<int> HeadlessRunner::RunFrames(std::int64_t count) {
    const double step = 1.0 / m_options.fps;
    for (std::int64_t i = 0; i < count; ++i) {
        // Checked before each frame: with a limit of 100 and 98 frames run, a command for 5 frames
        // runs two and then ends the whole run with 0. A command that lands exactly on the limit
        // lets the script go on until another frame is wanted.
        if (LimitReached()) return 0;
        // The clock moves first, so the frame already sees the new time.
        m_clock.Advance(step);
        const bool running = m_app.RunFrame(step, false);
        // Counted before the result is looked at, so the frame in which the game ends is included.
        ++m_framesRun;
        if (!running) return 0;
        if (StopSignals::Received()) return EndOnStopSignal();
    }
    return std::nullopt;
}

std::optional<int> HeadlessRunner::RunUntilSceneSwitch() {
    // When a switch is already due, no frame is run at all.
    for (std::int64_t frames = 0; !m_app.Scenes().SwitchDue(); ++frames) {
        if (frames == kMaxLoadingFrames) {
            std::cerr << m_options.script << ": the first scene loaded no other within " << kMaxLoadingFrames
                      << " frames\n";
            return kStatusFailed;
        }
        // The frame limit, a stop signal or the game's own end can finish the run during this wait
        // too.
        if (std::optional<int> status = RunFrames(1)) return status;
    }
    // The script sees the loaded scene as a first scene would be seen: built, before its first frame.
    m_app.SwitchSceneIfDue();
    return std::nullopt;
}

std::optional<int> HeadlessRunner::RunSeconds(const ScriptCommand& command) {
    const Time& time = m_app.GetScene().GetTime();
    // The small allowance absorbs rounding: sixty steps of 1/60 s can add up to slightly less than
    // 1, which would cost one frame more.
    const double until = time.GameTime() + command.seconds - 1e-9;
    // Game time stands still at a time scale of 0; a wait must not turn into an endless run then.
    const auto patience = static_cast<std::int64_t>(command.seconds * m_options.fps * 100.0) + 600;
    // A wait of 2 s at 60 fps may take 2 * 60 * 100 + 600 = 12600 frames, so game time at a
    // hundredth of its normal speed still gets there.
    for (std::int64_t frames = 0; time.GameTime() < until; ++frames) {
        if (frames > patience) return Fail(command, "wait: game time is not advancing");
        if (std::optional<int> status = RunFrames(1)) return status;
    }
    return std::nullopt;
}

std::optional<int> HeadlessRunner::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // Commands that run no frame still give way to a stop signal that came during the last one.
    if (StopSignals::Received()) return EndOnStopSignal();
    // Pointer and back key commands run one frame, so the game meets each event before the next
    // command. Pause, focus, clock and network commands change state only and run none.
    Input& input = m_app.GetInput();
    switch (command.kind) {
        case Kind::Frames:
            return RunFrames(command.frames);
        case Kind::Wait:
            return RunSeconds(command);
        case Kind::Tap:
            return Tap(command);
        case Kind::Down:
            input.PointerDown(command.position);
            return RunFrames(1);
        case Kind::Move:
            input.PointerMove(command.position);
            return RunFrames(1);
        case Kind::Up:
            // The command carries no position of its own; the pointer is released where it last
            // was.
            input.PointerUp(input.PointerPosition());
            return RunFrames(1);
        case Kind::KeyBack:
            input.BackKeyPressed();
            return RunFrames(1);
        case Kind::Pause:
            m_app.Pause(true);
            return std::nullopt;
        case Kind::Resume:
            m_app.Pause(false);
            return std::nullopt;
        case Kind::Focus:
            m_app.Focus(command.on);
            return std::nullopt;
        case Kind::Quit:
            m_app.Shutdown();
            return 0;
        // Clock commands do not lengthen a frame, because its step comes from the frame rate and
        // not from the clock.
        case Kind::SetClock:
            m_clock.Set(command.dateTime.SecondsSinceEpoch());
            return std::nullopt;
        case Kind::ShiftClock:
            // The cast cuts off fractions: a shift of 1.9 seconds moves the clock by 1.
            m_clock.Move(static_cast<std::int64_t>(command.seconds));
            return std::nullopt;
        case Kind::Net:
            // The services may hold no HTTP client; the command then does nothing and the script
            // goes on.
            if (HttpClient* http = m_app.GetScene().GetServices().http) http->SetNetworkEnabled(command.on);
            return std::nullopt;
        case Kind::Dump:
            return Dump(command.file);
        case Kind::Shot:
            return Shot(command.file);
        case Kind::Expect: {
            // Checks the same state that the dump command writes, so a dump shows what an
            // expectation can refer to.
            const Expectation::Outcome outcome = command.expectation->Check(m_app.DumpState());
            if (outcome.passed) return std::nullopt;
            std::cerr << m_scriptName << ": " << outcome.message << '\n';
            return kStatusFailed;
        }
        case Kind::Log:
            Log::Force(command.on);
            return std::nullopt;
    }
    // Each case returns, so only a kind that the switch does not name gets here.
    return std::nullopt;
}

std::optional<int> HeadlessRunner::Fail(const ScriptCommand& command, const std::string& message) {
    std::cerr << m_scriptName << ": line " << command.line << ": " << message << '\n';
    return kStatusFailed;
}

// A tap is a press and a release with a frame after each, so it takes two frames. The object must
// exist, be active and offer a point to press, otherwise the script fails at this line.
std::optional<int> HeadlessRunner::Tap(const ScriptCommand& command) {
    GameObject* object = m_app.GetScene().Find(command.name);
    if (!object) return Fail(command, "tap: no object named '" + command.name + "'");
    if (!object->ActiveInHierarchy()) return Fail(command, "tap: '" + command.name + "' is hidden");
    Vec2 point;
    // A UI object is pressed at the centre of its box without a hit test. Any other object needs a
    // main camera and a hit test at its projected position that finds this very object, so a
    // covered one is reported instead of tapped.
    if (const UIRect* rect = object->Get<UIRect>()) {
        point = rect->CanvasBox().centre;
    } else if (const Camera* camera = Camera::Main(m_app.GetScene());
               camera &&
               m_app.Taps().HitTest(camera->WorldToCanvas(object->GetTransform().Position())).objectId ==
                   object->Id()) {
        point = camera->WorldToCanvas(object->GetTransform().Position());
    } else {
        return Fail(command, "tap: '" + command.name + "' has no tap target");
    }
    // The same point serves press and release, even if the object moves in between. The object
    // itself is not used again, as the frame may have removed it.
    m_app.GetInput().PointerDown(point);
    if (std::optional<int> status = RunFrames(1)) return status;
    m_app.GetInput().PointerUp(point);
    return RunFrames(1);
}

std::optional<int> HeadlessRunner::Dump(const std::string& file) {
    // Standard output gets the dump on a single line, so a reader can take one line as one dump; a
    // file is indented for people.
    const std::string json = m_app.DumpState().dump(file == "-" ? -1 : 2);
    if (file == "-") {
        std::cout << json << '\n';
        std::cout.flush();
        return std::nullopt;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << json << '\n')) {
        std::cerr << m_scriptName << ": cannot write the dump '" << file << "'\n";
        return kStatusBadScript;
    }
    return std::nullopt;
}

std::optional<int> HeadlessRunner::Shot(const std::string& file) {
    // Made for the first screenshot and then reused, so a run without screenshots does not create
    // one.
    if (!m_offscreen) {
        m_offscreen = std::make_unique<OffscreenTarget>(m_app.GetResources().Root());
        m_app.SetRenderer(*m_offscreen);
    }
    // Draws the present state without running a frame: neither the clock nor the frame count
    // moves.
    m_app.RenderNow();
    if (!m_offscreen->SaveScreenshot(file)) {
        std::cerr << "cannot write the screenshot '" << file << "'\n";
        return kStatusBadScript;
    }
    return std::nullopt;
}

}  // namespace engine
