#pragma once

#include "engine/script/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Turns scenario script text into commands, one line at a time (scripts may arrive line by line on
/// standard input) or a whole text at once. Strict: any malformed line is an error naming its line
/// number, e.g. `line 7: unknown command 'tapp'`. Never throws; input size bounds all allocations.
///
/// Lexical rules: tokens are separated by spaces or tabs; `#` starts a comment to the end of the line,
/// except inside a double-quoted string in an `expect` value; a UTF-8 byte order mark on line 1 is ignored.
class ScriptParser {
public:
    struct LineResult {
        /// Empty for blank and comment lines, and on error.
        std::optional<ScriptCommand> command;
        /// `line N: ...` when the line is malformed.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    struct ScriptResult {
        std::vector<ScriptCommand> commands;
        /// The first malformed line; commands is empty then.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    /// Upper bounds that turn a typo (`frames 6000000`) into an error instead of a run that never ends.
    static constexpr int kMaxFrames = 60 * 60 * 60 * 24;  // a day at 60 frames per second
    static constexpr double kMaxWaitSeconds = 24.0 * 60.0 * 60.0;
    static constexpr double kMaxClockShiftSeconds = 100.0 * 366.0 * 24.0 * 60.0 * 60.0;
    /// Touches are given on the reference canvas, edges included.
    static constexpr double kCanvasWidth = 1080.0;
    static constexpr double kCanvasHeight = 1920.0;
    /// Nesting limit for JSON values in `expect`, which keeps comparisons from recursing deeply.
    static constexpr int kMaxValueDepth = 64;

    /// `lineNumber` counts from 1 and is used in messages and stored in the command.
    static LineResult ParseLine(std::string_view text, int lineNumber);
    /// Lines are split at '\n' (a trailing '\r' is ignored); stops at the first error.
    static ScriptResult ParseScript(std::string_view wholeText);
};

}  // namespace engine
