#pragma once

#include <cstdint>
#include <string>

namespace sdk {

/// One local notification as the game asks for it.
struct Notification {
    std::string title;
    std::string text;
    /// Icon names among the application's notification icons; a desktop shows its one app icon.
    std::string smallIcon;
    std::string largeIcon;
    /// Local wall time, seconds since 1970-01-01 00:00:00 (as engine::Clock::LocalNow).
    std::int64_t fireTime = 0;
    /// 0: shown once; otherwise shown again every this many seconds.
    std::int64_t repeatSeconds = 0;
    /// The notification goes away when tapped.
    bool autoCancel = true;
};

}  // namespace sdk
