/*
 * Checks a limiter that keeps one bucket of requests per address, with times passed in so nothing
 * sleeps.
 */
#include "RateLimiter.h"
#include <gtest/gtest.h>

#include <chrono>

namespace {

using timeservice::RateLimiter;
using namespace std::chrono_literals;

TEST(RateLimiterTest, EachAddressHasItsBurstThenItsRate) {
    // 60 requests a minute, a burst of 2, room for 100 addresses. After two requests the bucket is
    // empty; 500 ms later it holds half a request, which is not enough, and at one second it holds
    // a whole one.
    RateLimiter limiter(60.0, 2.0, 100);
    const RateLimiter::Clock::time_point start{};
    EXPECT_TRUE(limiter.Allow("10.0.0.1", start));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", start));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start));
    EXPECT_TRUE(limiter.Allow("10.0.0.2", start)) << "another address keeps its own bucket";
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start + 500ms));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", start + 1s)) << "one request a second comes back";
    EXPECT_FALSE(limiter.Allow("10.0.0.1", start + 1s));
}

TEST(RateLimiterTest, AFullTableRefusesNewAddressesUntilABucketHasRefilled) {
    // Room for two addresses with a burst of 1. "a" and "b" fill the table, so "c" is refused
    // although it has sent nothing; a second later both buckets are full again and can be dropped.
    RateLimiter limiter(60.0, 1.0, 2);
    const RateLimiter::Clock::time_point start{};
    EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start));
    EXPECT_FALSE(limiter.Allow("c", start));
    EXPECT_TRUE(limiter.Allow("c", start + 1s)) << "refilled buckets are forgotten to make room";
    EXPECT_FALSE(limiter.Allow("c", start + 1s));
}

}  // namespace
