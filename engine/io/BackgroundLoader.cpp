/*
 * Hands jobs from a worker thread to the main thread through two counters: the worker advances
 * m_worked after each job's work, and the main thread advances m_delivered after each delivery.
 * Jobs between the two are ready, and a job is delivered and emptied only once m_worked has passed
 * it, so both threads never use the same job at once.
 */
#include "engine/io/BackgroundLoader.h"

namespace engine {
namespace {

// The stop flag of the loader whose worker this thread is.
thread_local const std::atomic<bool>* t_stopping = nullptr;

}  // namespace

// The thread starts at once, so m_worker must stay the last member declared: everything Work uses
// is then constructed before it.
BackgroundLoader::BackgroundLoader(std::vector<LoadJob> jobs)
    : m_jobs(std::move(jobs)), m_worker([this] { Work(); }) {}

BackgroundLoader::~BackgroundLoader() {
    m_stopping = true;
    m_worker.join();
}

bool BackgroundLoader::StopRequested() {
    return t_stopping != nullptr && *t_stopping;
}

bool BackgroundLoader::OnWorker() {
    return t_stopping != nullptr;
}

void BackgroundLoader::Work() {
    t_stopping = &m_stopping;
    for (std::size_t i = 0; i < m_jobs.size() && !m_stopping; ++i) {
        if (m_jobs[i].work) m_jobs[i].work();
        {
            // Without the lock, the count could change between WaitFor's test and its sleep, and
            // the wake-up would be lost.
            const std::lock_guard lock(m_mutex);
            m_worked = i + 1;
        }
        m_progress.notify_all();
    }
}

bool BackgroundLoader::WaitFor(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [this, index] { return m_worked > index || m_stopping; });
    return m_worked > index;
}

void BackgroundLoader::DeliverNext() {
    LoadJob& job = m_jobs[m_delivered];
    if (job.deliver) job.deliver();
    // The job's captures (decoded pixels it handed on, buffers) go with it.
    job = {};
    ++m_delivered;
}

void BackgroundLoader::Deliver(std::chrono::microseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (!Done() && m_worked > m_delivered) {
        DeliverNext();
        if (std::chrono::steady_clock::now() >= end) break;
    }
}

void BackgroundLoader::DeliverAll() {
    while (!Done() && WaitFor(m_delivered)) DeliverNext();
}

float BackgroundLoader::Progress() const {
    if (m_jobs.empty()) return 1.0f;
    return static_cast<float>(m_delivered) / static_cast<float>(m_jobs.size());
}

}  // namespace engine
