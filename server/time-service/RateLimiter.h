#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace timeservice {

/// A token bucket per client address: each address may make `burst` requests at once and `perMinute`
/// requests a minute after that. The table of addresses is bounded: when it is full, buckets that
/// have refilled completely (nothing to remember) are dropped, and if none has, new addresses are
/// refused until some have. Safe to call from the server's worker threads.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perMinute, double burst, std::size_t maxAddresses);

    /// True when `address` may be answered at `now`; takes one token.
    bool Allow(const std::string& address, Clock::time_point now);

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    void Refill(Bucket& bucket, Clock::time_point now) const;
    void DropFullBuckets(Clock::time_point now);

    double m_perSecond;
    double m_burst;
    std::size_t m_maxAddresses;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

}  // namespace timeservice
