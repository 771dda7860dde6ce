#pragma once

#include "sdk/notifications/Notification.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

/// A notification that was sent and is waiting for its time (or for its next time, when it repeats),
/// with what the service gave it: its id and its channel's importance.
struct PendingNotification {
    /// Limits of a kept notification read back from a file.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024;
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::int64_t kMinRepeatSeconds = 60;
    static constexpr std::int64_t kMaxRepeatSeconds = 366 * 86400;
    /// 9999-12-31T23:59:59: a later time cannot be written as a date.
    static constexpr std::int64_t kLatestFireTime = 253402300799;
    static constexpr int kMaxId = 2147483647;

    int id = 0;
    std::string channelId;
    int importance = 0;
    Notification notification;

    /// title, text, fireTime as local "YYYY-MM-DDTHH:MM:SS", repeatSeconds: what a state dump shows.
    nlohmann::json State() const;
    /// The record as kept in a file (one JSON object).
    std::string FileText() const;
    /// Reads a kept record; every field is checked against its range, and a bad one is logged with
    /// `source` and the value and refuses the whole record.
    static std::optional<PendingNotification> FromFileText(const std::string& text,
                                                           const std::string& source);

    /// The id a service gives the notification it schedules after the one of `id` (0: none yet).
    static int IdAfter(int id) { return id >= kMaxId || id < 0 ? 1 : id + 1; }

    /// The first time after `now` at which a repeating notification falls due again; nothing for one
    /// that is shown once.
    std::optional<std::int64_t> NextFireAfter(std::int64_t now) const;
};

}  // namespace sdk
