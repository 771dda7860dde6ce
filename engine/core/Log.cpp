/*
 * Passes messages of every level through Write, which drops them while logging is off and
 * otherwise hands them to the sink or, without one, to stderr. The switches and the sink share one
 * state, accessed without a lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <optional>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    std::optional<bool> forced;
    Log::Sink sink;
};

LogState& State() {
    // Built on first use, so static initialisers elsewhere can already log.
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        case Log::Level::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    // A forced value wins, on or off; SetEnabled still stores its own, which counts again after
    // ClearForce.
    return State().forced.value_or(State().enabled);
}
void Log::Force(bool on) {
    State().forced = on;
}
void Log::ClearForce() {
    State().forced.reset();
}
void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::Write(Level level, std::string_view message) {
    if (!Enabled()) return;
    LogState& state = State();
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

}  // namespace engine
