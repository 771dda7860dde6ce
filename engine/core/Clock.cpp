/*
 * Reads local time as UTC seconds plus the zone's offset, and writes such values as text.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

std::string Clock::Format(std::int64_t localSeconds) {
    const auto seconds = static_cast<std::time_t>(localSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);  // the value already is local wall time: no zone to apply
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

std::int64_t SystemClock::LocalNow() const {
    return static_cast<std::int64_t>(std::time(nullptr)) + UtcOffset();
}

std::int64_t SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included, so it can change while the program runs:
    // 7200 at UTC+2.
    return static_cast<std::int64_t>(local.tm_gmtoff);
}

}  // namespace engine
