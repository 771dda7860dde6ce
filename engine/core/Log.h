#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The engine's diagnostic log. The game may switch it off (a normal run prints nothing);
/// a command-line flag can force it on so that start-up lines are visible for diagnosis.
/// Lines go to standard error unless a sink is installed (tests capture them that way).
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// The game's own switch (the log of the platform engine is "enabled" or not).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Overrides the game's switch: true forces the log on, false forces it off.
    static void Force(bool on);
    static void ClearForce();

    /// Replaces the output; an empty sink restores standard error.
    static void SetSink(Sink sink);

private:
    static void Write(Level level, std::string_view message);
};

}  // namespace engine
