#pragma once

#include "engine/core/Vec2.h"
#include "engine/script/Expectation.h"
#include "engine/script/ScriptDateTime.h"

#include <optional>
#include <string>

namespace engine {

/// One parsed line of a scenario script: what to do, its arguments and the line it came from.
/// Only the fields named for the kind are meaningful. The parser hands them over already checked
/// (ranges, dates, paths, operators), so the runner executes a command without validating it again.
struct ScriptCommand {
    enum class Kind {
        Frames,   ///< frames: run that many frames
        Wait,     ///< seconds: run frames until that much game time has passed
        Tap,      ///< name: press and release the first touch on the object's tap target
        Down,     ///< position: first touch begins, in reference-canvas pixels (origin top left)
        Move,     ///< position: first touch moves
        Up,       ///< first touch ends
        KeyBack,  ///< the back key goes down this frame
        Pause,    ///< application events
        Resume,
        Focus,  ///< on: focus regained (true) or lost (false)
        Quit,
        SetClock,    ///< dateTime: the local clock jumps to that wall time
        ShiftClock,  ///< seconds (signed): the local clock moves by that much
        Net,         ///< on: HTTP works (true) or every request fails with a network error (false)
        Dump,        ///< file: the state as JSON; "-" means one line on standard output
        Shot,        ///< file: the current frame as PNG
        Expect,      ///< expectation
        Log,         ///< on: the engine log is forced on or off from here on
    };

    // Every member has an initializer so that designated initializers may name only the fields in use.
    Kind kind = Kind::Frames;
    int line = 0;
    int frames = 0;
    double seconds = 0.0;
    std::string name{};
    Vec2 position{};
    ScriptDateTime dateTime{};
    std::string file{};
    std::optional<Expectation> expectation{};
    bool on = false;

    /// The command as a script line in canonical form (`wait 0.25`, `clock -3600`), for logs.
    std::string ToString() const;

    bool operator==(const ScriptCommand&) const = default;
};

}  // namespace engine
