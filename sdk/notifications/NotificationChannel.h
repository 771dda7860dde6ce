#pragma once

#include <string>

namespace sdk {

/// A user-visible category of notifications, as phones group them.
struct NotificationChannel {
    /// Levels as phones number them: 0 never shown, 1 and 2 quiet, 3 default, 4 and 5 urgent.
    static constexpr int kImportanceNone = 0;
    static constexpr int kImportanceDefault = 3;
    static constexpr int kImportanceMax = 5;

    std::string id;
    std::string title;
    std::string description;
    int importance = kImportanceDefault;
};

}  // namespace sdk
