#pragma once

#include "engine/core/LoadJob.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Runs the work of a list of load jobs on one worker thread, in order, while the main thread goes on
/// drawing frames; the main thread then delivers finished jobs a few at a time. Stopping (destruction)
/// skips the jobs not begun and waits for the one being worked on, which may give up early
/// (`StopRequested`).
class BackgroundLoader {
public:
    explicit BackgroundLoader(std::vector<LoadJob> jobs);
    ~BackgroundLoader();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    /// Main thread: delivers finished jobs in order until `budget` has passed (at least one when any is
    /// ready), so that no frame is held up for long.
    void Deliver(std::chrono::microseconds budget);
    /// Main thread: delivers every job, waiting for the worker as needed (runs that must replay exactly).
    void DeliverAll();

    /// On the worker, while a job works: true once the loader is stopping, so that a long job can give
    /// up part way (its delivery never comes). False on any other thread.
    static bool StopRequested();
    /// True on the worker of a loader.
    static bool OnWorker();

    std::size_t Total() const { return m_jobs.size(); }
    std::size_t Delivered() const { return m_delivered; }
    /// Delivered jobs over all jobs; 1 for an empty list.
    float Progress() const;
    bool Done() const { return m_delivered == m_jobs.size(); }

private:
    void Work();
    /// Waits until job `index` has been worked on; false if the loader stops first.
    bool WaitFor(std::size_t index);
    void DeliverNext();

    std::vector<LoadJob> m_jobs;
    std::atomic<std::size_t> m_worked{0};
    std::size_t m_delivered = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_progress;
    std::thread m_worker;
};

}  // namespace engine
