/*
 * Checks that stopping an asynchronous scene load ends a job already at work, and that nothing of
 * it is delivered or built later. The job reports that it runs and then spins until it sees the
 * stop, while the test stops the loader and tries the steps that would normally follow.
 */
#include "engine/app/SceneLoader.h"
#include "engine/io/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(SceneLoaderTest, StoppingALoadEndsItsWorkingJobAndNeverBuildsTheScene) {
    // Atomic because the job sets it while the test thread spins on it.
    std::atomic<bool> started{false};
    // Written by the job and read right after StopLoading, so the check relies on that call
    // waiting for the job to end.
    bool gaveUp = false;
    bool delivered = false;
    bool built = false;
    SceneLoader loader;
    loader.AddScene(1, {[&] {
                            std::vector<LoadJob> jobs;
                            jobs.push_back({[&] {
                                                started = true;
                                                // A long decode that looks at the stop between its reads;
                                                // bounded, so that a stop never seen fails the test.
                                                const auto deadline = std::chrono::steady_clock::now() +
                                                                      std::chrono::seconds(10);
                                                while (!BackgroundLoader::StopRequested() &&
                                                       std::chrono::steady_clock::now() < deadline)
                                                    std::this_thread::yield();
                                                // Asked again because the deadline ends the loop
                                                // too.
                                                gaveUp = BackgroundLoader::StopRequested();
                                            },
                                            [&] { delivered = true; }});
                            return jobs;
                        },
                        [&] { built = true; }});
    ASSERT_TRUE(loader.LoadAsync(1));
    while (!started) std::this_thread::yield();

    loader.StopLoading();
    EXPECT_TRUE(gaveUp);
    EXPECT_FALSE(loader.Loading());
    // Gives the loader its chance to hand over the ended job; without this call the unset flag
    // would prove little.
    loader.Deliver(true);
    EXPECT_FALSE(loader.SwitchDue());
    EXPECT_FALSE(loader.TakeDueBuild());
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(built);
    EXPECT_TRUE(loader.LoadAsync(1)) << "a new load may start after a stopped one";
    loader.StopLoading();
}

}  // namespace
}  // namespace engine
