/*
 * Formats a command as a script line, picking the fields to print by its kind. Fractional values
 * go through std::to_chars, which ignores the locale, so the decimal separator is a dot.
 */
#include "engine/script/ScriptCommand.h"

#include <charconv>

namespace engine {
namespace {

/// Shortest text that reads back to the same value, so a logged line can be pasted into a script.
template <typename Number>
std::string Shortest(Number value) {
    // The template keeps the argument's own type: a float 0.1f prints as 0.1, while widening it to
    // double first would print 0.10000000149011612.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the length has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace

std::string ScriptCommand::ToString() const {
    switch (kind) {
        case Kind::Frames:
            return "frames " + std::to_string(frames);
        case Kind::Wait:
            return "wait " + Shortest(seconds);
        case Kind::Tap:
            return "tap " + name;
        case Kind::Down:
            return "down " + Shortest(position.x) + " " + Shortest(position.y);
        case Kind::Move:
            return "move " + Shortest(position.x) + " " + Shortest(position.y);
        case Kind::Up:
            return "up";
        case Kind::KeyBack:
            return "key back";
        case Kind::Pause:
            return "pause";
        case Kind::Resume:
            return "resume";
        case Kind::Focus:
            return "focus " + OnOff(on);
        case Kind::Quit:
            return "quit";
        case Kind::SetClock:
            return "clock " + dateTime.ToString();
        // The sign is written separately from the magnitude, because the parser tells a shift from
        // a date by a leading + or -.
        case Kind::ShiftClock:
            return std::string("clock ") + (seconds < 0.0 ? "-" : "+") +
                   Shortest(seconds < 0.0 ? -seconds : seconds);
        case Kind::Net:
            return "net " + OnOff(on);
        case Kind::Dump:
            return "dump " + file;
        case Kind::Shot:
            return "shot " + file;
        case Kind::Expect:
            // An Expect command built without an expectation prints "?" instead of dereferencing
            // an empty optional.
            return "expect " + (expectation ? expectation->ToString() : std::string("?"));
        case Kind::Log:
            return "log " + OnOff(on);
    }
    return "?";
}

}  // namespace engine
