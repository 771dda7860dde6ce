#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

std::int64_t SystemClock::LocalNow() const {
    return static_cast<std::int64_t>(std::time(nullptr)) + UtcOffset();
}

std::int64_t SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff);
}

}  // namespace engine
