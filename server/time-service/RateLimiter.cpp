/*
 * Decides per address whether a request may pass, spending one token for each that does. Tokens
 * are topped up lazily from the elapsed time when a bucket is looked at, so no timer is needed.
 * Refill and DropFullBuckets rely on Allow holding the mutex.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace timeservice {

RateLimiter::RateLimiter(double perMinute, double burst, std::size_t maxAddresses)
    : m_perSecond(perMinute / 60.0), m_burst(burst), m_maxAddresses(maxAddresses) {}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(m_mutex);
    auto found = m_buckets.find(address);
    if (found == m_buckets.end()) {
        if (m_buckets.size() >= m_maxAddresses) DropFullBuckets(now);
        if (m_buckets.size() >= m_maxAddresses) return false;
        found = m_buckets.emplace(address, Bucket{m_burst, now}).first;
    }
    Bucket& bucket = found->second;
    Refill(bucket, now);
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::Refill(Bucket& bucket, Clock::time_point now) const {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    // Callers may read the clock before they get the lock, so `now` can be older than the last
    // update. Returning here keeps `updated` from moving back and the same time from being
    // credited twice.
    if (elapsed <= 0.0) return;
    bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_perSecond);
    bucket.updated = now;
}

void RateLimiter::DropFullBuckets(Clock::time_point now) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        Refill(it->second, now);
        it = it->second.tokens >= m_burst ? m_buckets.erase(it) : std::next(it);
    }
}

}  // namespace timeservice
