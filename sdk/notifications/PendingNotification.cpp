/*
 * Turns a scheduled notification into one line of JSON and back, and works out when a repeating
 * one is next due. FileText and FromFileText are a pair: the keys one writes are the keys the
 * other asks for, so a renamed or added field has to change in both. Reading goes through
 * RecordReader, which checks type and range and logs a refusal, and a single refused field drops
 * the whole record. State is a separate, shorter view for people and is not read back.
 */
#include "sdk/notifications/PendingNotification.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "sdk/notifications/NotificationChannel.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

// Limit for the channel id and the two icon names, in bytes of UTF-8 rather than characters.
constexpr std::size_t kMaxNameBytes = 256;

// Reads one member of a kept record; a missing or mistyped member, or one out of its range, is
// logged with the file and the value.
class RecordReader {
public:
    // Keeps references only, so the record and the source name must outlive the reader.
    RecordReader(const nlohmann::json& record, const std::string& source)
        : m_record(record), m_source(source) {}

    // Gives the member when min <= value <= max, both ends included. A number written with a
    // fraction, such as 5.0, counts as mistyped. `max` must not be negative, because it is
    // compared as unsigned below.
    std::optional<std::int64_t> Number(const char* key, std::int64_t min, std::int64_t max) const {
        const auto member = m_record.find(key);
        if (member == m_record.end() || !member->is_number_integer())
            return Refuse(key, member == m_record.end() ? "missing" : member->dump(), "a whole number");
        // An unsigned number beyond every range would wrap around when read as signed.
        const bool huge =
            member->is_number_unsigned() && member->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
        // For example 18446744073709551615 would come out as -1 when read as signed. `max` only
        // stands in for such a number here; the test of `huge` below refuses it before it can be
        // returned.
        const std::int64_t value = huge ? max : member->get<std::int64_t>();
        if (huge || value < min || value > max)
            return Refuse(key, member->dump(), std::to_string(min) + " to " + std::to_string(max));
        return value;
    }

    std::optional<std::string> Text(const char* key, std::size_t maxBytes) const {
        const auto member = m_record.find(key);
        if (member == m_record.end() || !member->is_string())
            return Refuse(key, member == m_record.end() ? "missing" : member->dump(), "a text");
        // Taken by reference, so an overlong text is measured and refused without being copied.
        const std::string& value = member->get_ref<const std::string&>();
        if (value.size() > maxBytes)
            return Refuse(key, std::to_string(value.size()) + " bytes",
                          "at most " + std::to_string(maxBytes) + " bytes");
        return value;
    }

    // Only JSON true and false pass; 0 and 1 are refused as mistyped.
    std::optional<bool> Flag(const char* key) const {
        const auto member = m_record.find(key);
        if (member == m_record.end() || !member->is_boolean())
            return Refuse(key, member == m_record.end() ? "missing" : member->dump(), "true or false");
        return member->get<bool>();
    }

private:
    // Returning nullopt_t lets the number, text and flag readers all log and give up in one return
    // statement, whatever type their optional holds.
    std::nullopt_t Refuse(const char* key, const std::string& value, const std::string& wanted) const {
        engine::Log::Warning("notifications: " + m_source + ": " + key + " is " + value + ", expected " +
                             wanted + "; the kept notification is dropped");
        return std::nullopt;
    }

    const nlohmann::json& m_record;
    const std::string& m_source;
};

}  // namespace

nlohmann::json PendingNotification::State() const {
    return {{"title", notification.title},
            {"text", notification.text},
            {"fireTime", engine::Clock::Format(notification.fireTime)},
            {"repeatSeconds", notification.repeatSeconds}};
}

// Unlike State, this keeps fireTime as the plain number, which is what FromFileText expects.
std::string PendingNotification::FileText() const {
    const nlohmann::json record = {{"id", id},
                                   {"channel", channelId},
                                   {"importance", importance},
                                   {"title", notification.title},
                                   {"text", notification.text},
                                   {"smallIcon", notification.smallIcon},
                                   {"largeIcon", notification.largeIcon},
                                   {"fireTime", notification.fireTime},
                                   {"repeatSeconds", notification.repeatSeconds},
                                   {"autoCancel", notification.autoCancel}};
    // The -1 keeps the record on one line. With `replace`, bytes that are not valid UTF-8 become
    // the replacement character; the default handler would throw on them.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

std::optional<PendingNotification> PendingNotification::FromFileText(const std::string& text,
                                                                     const std::string& source) {
    // Checked before parsing, so an oversized file costs no parsing work.
    if (text.size() > kMaxFileBytes) {
        engine::Log::Warning("notifications: " + source + " has " + std::to_string(text.size()) +
                             " bytes, more than " + std::to_string(kMaxFileBytes) +
                             "; the kept notification is dropped");
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object either,
    // so the next test covers both broken JSON and JSON of another kind.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        engine::Log::Warning("notifications: " + source +
                             " is not a JSON object; the kept notification is dropped");
        return std::nullopt;
    }
    const RecordReader read(record, source);
    // All ten fields are read before any result is tested, so one pass logs every bad field and
    // not just the first.
    const auto id = read.Number("id", 1, kMaxId);
    const auto channel = read.Text("channel", kMaxNameBytes);
    const auto importance =
        read.Number("importance", NotificationChannel::kImportanceNone, NotificationChannel::kImportanceMax);
    const auto title = read.Text("title", kMaxTextBytes);
    const auto body = read.Text("text", kMaxTextBytes);
    const auto smallIcon = read.Text("smallIcon", kMaxNameBytes);
    const auto largeIcon = read.Text("largeIcon", kMaxNameBytes);
    const auto fireTime = read.Number("fireTime", 0, kLatestFireTime);
    const auto repeat = read.Number("repeatSeconds", 0, kMaxRepeatSeconds);
    const auto autoCancel = read.Flag("autoCancel");
    if (!id || !channel || !importance || !title || !body || !smallIcon || !largeIcon || !fireTime ||
        !repeat || !autoCancel)
        return std::nullopt;
    // Number checks one continuous range and cannot express the gap: 0 means shown once, 1 to 59
    // is refused, 60 and more repeats.
    if (*repeat != 0 && *repeat < kMinRepeatSeconds) {
        engine::Log::Warning("notifications: " + source + ": repeatSeconds is " + std::to_string(*repeat) +
                             ", expected 0 or " + std::to_string(kMinRepeatSeconds) + " to " +
                             std::to_string(kMaxRepeatSeconds) + "; the kept notification is dropped");
        return std::nullopt;
    }
    // The id fits an int because it was held to kMaxId above.
    return PendingNotification{
        static_cast<int>(*id), *channel, static_cast<int>(*importance),
        Notification{*title, *body, *smallIcon, *largeIcon, *fireTime, *repeat, *autoCancel}};
}

// Stays on the grid of the first fire time, so late calls do not shift the schedule. With fireTime
// 1000 and repeat 60, now 1130 gives 1000 + (130 / 60 + 1) * 60 = 1180. At exactly 1120 the result
// is also 1180, since the answer must lie after `now`.
std::optional<std::int64_t> PendingNotification::NextFireAfter(std::int64_t now) const {
    const std::int64_t repeat = notification.repeatSeconds;
    // Also keeps the division below from dividing by zero.
    if (repeat <= 0) return std::nullopt;
    const std::int64_t due = notification.fireTime;
    if (due > now) return due;
    return due + ((now - due) / repeat + 1) * repeat;
}

}  // namespace sdk
