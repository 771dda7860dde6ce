/*
 * Asks a web service for the time and replaces the device clock's reading with it. The start
 * sequence waits for the connection probe, then runs the fetch; the completion callback fills a
 * shared reply that the sequence polls each time it is resumed. The reply is then checked for a
 * transport error, status, number and range in that order, and the first check that fails ends in
 * a refusal that leaves the stored time alone. Listeners are told only after the new time is in
 * place.
 */
#include "game/economy/GetTimeAndDate.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/sequence/Awaiters.h"
#include "game/services/CheckInternetConnection.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

namespace game {
namespace {

/// Where a reply's completion leaves it; shared so that a completion arriving after the component is
/// gone writes into an orphan instead of freed memory.
struct Reply {
    bool done = false;
    engine::HttpResponse response;
};

bool IsSpace(char c) {
    // The cast matters: a plain char may be negative for bytes above 127, and std::isspace is
    // undefined for such values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A log line shows a reply's start only, with control characters masked.
std::string Shown(std::string_view body) {
    constexpr std::size_t kMaxShown = 40;
    std::string shown;
    for (const char c : body.substr(0, kMaxShown))
        shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    return body.size() > kMaxShown ? shown + "..." : shown;
}

}  // namespace

void GetTimeAndDate::Awake() {
    Instance = this;
    // Until the service answers, the device's clock is the best time there is.
    if (const engine::Clock* clock = GetScene().GetServices().clock) NowBeforeStart = clock->LocalNow();
}

void GetTimeAndDate::Start() {
    StartSequence(FetchOnceOnline());
}

// Whether the game is online is known only once the first probe has come back.
engine::Sequence GetTimeAndDate::FetchOnceOnline() {
    co_await engine::Until([] { return CheckInternetConnection::ProbeCompleted; });
    co_await engine::WaitFor(StartSequence(GetTimeFromServer()));
}

void GetTimeAndDate::OnDestroy() {
    // Cleared only while it still points here, so destroying an older component does not wipe out
    // a newer one's registration.
    if (Instance == this) Instance = nullptr;
}

engine::Sequence GetTimeAndDate::GetTimeFromServer() {
    engine::HttpClient* http = GetScene().GetServices().http;
    if (!CheckInternetConnection::IsConnectionAvailable || http == nullptr) {
        lastOutcome = "offline";
        co_await engine::EndOfFrame();
        co_return;
    }
    auto reply = std::make_shared<Reply>();
    // The callback holds its own share of the reply, so it can still write after this sequence has
    // been destroyed.
    http->Get(timeUrl, [reply](engine::HttpResponse response) {
        reply->response = std::move(response);
        reply->done = true;
    });
    // The raw pointer stays valid through the wait because the sequence itself keeps a share in
    // `reply`.
    const Reply* watched = reply.get();
    co_await engine::Until([watched] { return watched->done; });
    Accept(reply->response);
    co_await engine::EndOfFrame();
}

void GetTimeAndDate::Accept(const engine::HttpResponse& response) {
    if (!response.error.empty()) return Refuse("the request failed: " + response.error);
    if (!response.Ok()) return Refuse("the service answered status " + std::to_string(response.status));
    const std::optional<double> seconds = CutTimestamp(response.body);
    if (!seconds) return Refuse("the reply \"" + Shown(response.body) + "\" holds no number");
    // Stricter than the conversion below, which also takes negative seconds: a reply of -5 is
    // refused here.
    if (*seconds < 0.0 || *seconds > kLatestTimestamp)
        return Refuse("the reply's timestamp " + std::to_string(*seconds) + " is outside 0.." +
                      std::to_string(static_cast<std::int64_t>(kLatestTimestamp)));
    // Cuts the text a second time, which also sets `convertTime`; the 0 returned for a bad number
    // cannot occur after the checks above.
    NowBeforeStart = UnixTimeStampToDateTime(response.body);
    ++acceptedReplies;
    lastOutcome = "accepted";
    engine::Log::Info("NowBeforeStart " + engine::Clock::Format(NowBeforeStart));
    // Comes last so that listeners already see the new time, count and outcome.
    CheckTimeForDaily.Invoke();
}

void GetTimeAndDate::Refuse(const std::string& why) {
    lastOutcome = why;
    engine::Log::Warning("GetTimeAndDate: " + timeUrl + ": " + why + "; the time stays " +
                         engine::Clock::Format(NowBeforeStart));
}

std::int64_t GetTimeAndDate::UnixTimeStampToDateTime(std::string_view text) {
    const std::optional<double> seconds = CutTimestamp(text);
    convertTime = seconds.value_or(0.0);
    // The range is tested before the cast, since converting a double too large for the integer
    // type is undefined.
    if (!seconds || !(*seconds >= -kLatestTimestamp && *seconds <= kLatestTimestamp)) return 0;
    // Rounds down, not towards zero: -0.5 becomes -1.
    return static_cast<std::int64_t>(std::floor(*seconds));
}

std::optional<double> GetTimeAndDate::CutTimestamp(std::string_view text) {
    // Also keeps the unsigned subtraction below from wrapping: 13 characters would give 13 - 13 -
    // 1.
    if (text.size() < kShortestReply) return std::nullopt;
    // Goes by position and does not compare the prefix. {"timestamp":1700000000} has 24
    // characters, so 24 - 13 - 1 = 10 are taken from position 13.
    return ParseInvariantNumber(text.substr(kPrefixLength, text.size() - kPrefixLength - 1));
}

// Takes one sign, in front or behind: "12-" gives -12, while "-12-" fails at the second sign.
// "1,234.5" is read as 1234.5; "1.2,3" is refused.
std::optional<double> GetTimeAndDate::ParseInvariantNumber(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }
    // Thousands separators belong to the integer part only; they are dropped before reading.
    std::string digits;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if (c == ',' && !seenPoint) {
            continue;
        } else if (c == '.' && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses text that is empty or holds only a point or commas.
    if (!seenDigit) return std::nullopt;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace game
