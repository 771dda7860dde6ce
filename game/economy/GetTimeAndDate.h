#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct HttpResponse;
}

namespace game {

/// The time service's clock: one fetch when the game starts (and whenever the daily gift asks), each
/// accepted reply announced on `CheckTimeForDaily`. Only a 2xx reply whose number reads is accepted; any
/// other outcome leaves the time as it was, so one error page cannot reset a player's daily cycle.
/// Also holds `FirstLoad`, which the offline earnings use to tell a start from a return.
class GetTimeAndDate : public engine::Component {
public:
    /// Replies are cut at these positions: the prefix {"timestamp": and the closing brace.
    static constexpr std::size_t kPrefixLength = 13;
    static constexpr std::size_t kShortestReply = 14;
    /// The last second a date-time can hold (9999-12-31 23:59:59 UTC); later stamps are refused.
    static constexpr double kLatestTimestamp = 253402300799.0;

    /// The seconds read from the last reply.
    double convertTime = 0.0;
    static inline GetTimeAndDate* Instance = nullptr;
    /// Set with each launch; cleared by the first pause and by the first offline offer shown.
    bool FirstLoad = true;
    /// Seconds since 1970: the device's local time at start, the server's UTC time once a reply is accepted.
    std::int64_t NowBeforeStart = 0;
    engine::ListenerList<> CheckTimeForDaily;
    /// The full address of the time service, "https://host/session/timestamp".
    std::string timeUrl;
    /// Replies accepted since the start, and what became of the last fetch, for diagnosis.
    int acceptedReplies = 0;
    std::string lastOutcome = "none";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// One fetch; a sequence run by whoever needs the time.
    engine::Sequence GetTimeFromServer();
    /// The date of a reply's text cut as the service writes it; 1970-01-01 when the number does not
    /// read. Sets `convertTime`.
    std::int64_t UnixTimeStampToDateTime(std::string_view text);
    /// The number in the middle of a reply, or nothing when the reply is too short or it does not read.
    static std::optional<double> CutTimestamp(std::string_view text);
    /// An invariant-culture number: white space around it, a leading or trailing sign, a decimal
    /// point, thousands separators.
    static std::optional<double> ParseInvariantNumber(std::string_view text);

private:
    engine::Sequence FetchOnceOnline();
    void Accept(const engine::HttpResponse& response);
    void Refuse(const std::string& why);
};

}  // namespace game
