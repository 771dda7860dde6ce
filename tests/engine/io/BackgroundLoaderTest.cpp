/*
 * Checks a loader that runs the first part of each job on a worker thread and the second part, the
 * delivery, on the thread that asks for it. The tests cover the order of deliveries, a delivery
 * with no time budget, destruction in the middle of a job and an empty list. Flags shared by both
 * threads are atomic, and other results are read only after DeliverAll or the loader's destruction
 * has waited for the worker.
 */
#include "engine/io/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::BackgroundLoader;
using engine::LoadJob;

// Records which thread worked on each job, and in what order and on which thread the jobs were
// delivered.
struct Trace {
    std::vector<std::thread::id> workers;
    std::vector<int> delivered;
    std::vector<std::thread::id> deliverers;
};

std::vector<LoadJob> Jobs(Trace& trace, int count) {
    // Sized before any job runs, so the worker writes only to its own job's slot and the vector
    // never grows under it. The jobs refer to the trace, which must outlive the loader.
    trace.workers.resize(static_cast<std::size_t>(count));
    std::vector<LoadJob> jobs;
    for (int i = 0; i < count; ++i)
        jobs.push_back(
            {[&trace, i] { trace.workers[static_cast<std::size_t>(i)] = std::this_thread::get_id(); },
             [&trace, i] {
                 trace.delivered.push_back(i);
                 trace.deliverers.push_back(std::this_thread::get_id());
             }});
    return jobs;
}

TEST(BackgroundLoaderTest, WorksOnAnotherThreadAndDeliversInOrderOnTheCaller) {
    Trace trace;
    BackgroundLoader loader(Jobs(trace, 5));
    loader.DeliverAll();
    EXPECT_TRUE(loader.Done());
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
    EXPECT_EQ(trace.delivered, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NE(trace.workers[i], std::this_thread::get_id()) << "job " << i;
        EXPECT_EQ(trace.deliverers[i], std::this_thread::get_id()) << "job " << i;
    }
}

TEST(BackgroundLoaderTest, DeliversOnlyWhatIsWorkedAndAtLeastOneWithinANilBudget) {
    std::atomic<bool> release{false};
    int delivered = 0;
    std::vector<LoadJob> jobs;
    jobs.push_back({nullptr, [&delivered] { ++delivered; }});
    jobs.push_back({[&release] {
                        while (!release) std::this_thread::yield();
                    },
                    [&delivered] { ++delivered; }});
    BackgroundLoader loader(std::move(jobs));
    // The first job has no work: it is ready as soon as the worker passes it.
    while (delivered == 0) loader.Deliver(std::chrono::microseconds(0));
    // The second job is still spinning on the flag, so this call has nothing ready and must return
    // without waiting. That leaves one of two jobs delivered, a progress of 0.5.
    loader.Deliver(std::chrono::microseconds(0));
    EXPECT_EQ(delivered, 1);
    EXPECT_FLOAT_EQ(loader.Progress(), 0.5f);
    EXPECT_FALSE(loader.Done());
    // Has to happen before DeliverAll, which would otherwise wait forever for a job that watches
    // nothing but this flag.
    release = true;
    loader.DeliverAll();
    EXPECT_EQ(delivered, 2);
}

TEST(BackgroundLoaderTest, StoppingDuringALoadDeliversNothingMoreAndReleasesTheJobs) {
    std::atomic<bool> started{false};
    // Captured by value in the second job, so its use count tells whether that job still exists.
    auto witness = std::make_shared<int>(0);
    {
        std::vector<LoadJob> jobs;
        jobs.push_back({[&started] {
                            started = true;
                            // Keeps the worker inside the first job while the loader is destroyed
                            // at the end of the block, so the second job is not started.
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        },
                        {}});
        jobs.push_back({[witness] { ++*witness; }, {}});
        BackgroundLoader loader(std::move(jobs));
        while (!started) std::this_thread::yield();
    }
    EXPECT_EQ(*witness, 0);
    // Only the local pointer is left: the destroyed loader has let go of the job and its copy.
    EXPECT_EQ(witness.use_count(), 1);
}

TEST(BackgroundLoaderTest, AJobAtWorkSeesTheLoaderStoppingAndNoOtherThreadDoes) {
    std::atomic<bool> started{false};
    bool sawStop = false;
    {
        std::vector<LoadJob> jobs;
        jobs.push_back({[&started, &sawStop] {
                            started = true;
                            // Bounded, so that a loader that never says it stops fails instead of hanging.
                            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                            while (!BackgroundLoader::StopRequested() &&
                                   std::chrono::steady_clock::now() < deadline)
                                std::this_thread::yield();
                            sawStop = BackgroundLoader::StopRequested();
                        },
                        {}});
        BackgroundLoader loader(std::move(jobs));
        while (!started) std::this_thread::yield();
        // The stop is visible to the job on the worker only; this thread reads false while the
        // loader lives and again after it is gone.
        EXPECT_FALSE(BackgroundLoader::StopRequested());
    }
    // The flag is a plain bool, readable here because the loader's destructor waits for the
    // running job.
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(BackgroundLoader::StopRequested());
}

TEST(BackgroundLoaderTest, AnEmptyListIsDoneAtOnce) {
    BackgroundLoader loader({});
    // With no jobs, progress counts as complete instead of dividing zero by zero.
    EXPECT_TRUE(loader.Done());
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
}

}  // namespace
