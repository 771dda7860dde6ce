#pragma once

#include "RateLimiter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace timeservice {

/// The game's time service over HTTPS: GET /session/timestamp answers {"timestamp":N}, N the seconds
/// since 1970-01-01 UTC; every other path is 404, bodies are refused, and each client address is held
/// to a request rate (429 beyond it).
class TimeService {
public:
    struct Limits {
        double requestsPerMinute = 60.0;
        double burst = 10.0;
        std::size_t maxAddresses = 10000;
        std::size_t maxBodyBytes = 0;
        int readTimeoutSeconds = 5;
    };
    using UnixClock = std::function<std::int64_t()>;

    /// Certificate chain and key are PEM files; `Valid()` says whether they loaded.
    TimeService(const std::string& certificateFile, const std::string& keyFile, Limits limits, UnixClock now);
    ~TimeService();
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    bool Valid() const;
    /// Binds to `host`:`port` (0 picks a free port); the port bound, or -1.
    int Bind(const std::string& host, int port);
    /// Serves until `Stop()`; false when the server could not run.
    bool Run();
    void Stop();

    /// The reply body for a moment.
    static std::string Body(std::int64_t unixSeconds);

private:
    void Route();

    std::unique_ptr<httplib::SSLServer> m_server;
    RateLimiter m_limiter;
    UnixClock m_now;
};

}  // namespace timeservice
