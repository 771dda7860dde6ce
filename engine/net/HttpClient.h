#pragma once

#include "engine/net/HttpResponse.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

/// Asynchronous HTTP(S) GET on libcurl. Transfers run on one worker thread owned by the client, started
/// with the first request, which also opens libcurl (see CurlLibrary); their
/// completions wait until the main thread calls `Poll()` (once per frame, at its start) and run there.
/// Use the client from one thread only. Destroying it aborts running transfers at once and drops
/// completions not delivered yet without calling them. Certificate checks are always on.
class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{10000};
    static constexpr std::size_t kDefaultBodyLimit = 1024 * 1024;
    static constexpr long kMaxRedirects = 5;
    /// Transfers that run side by side; later requests wait in the queue.
    static constexpr std::size_t kMaxParallelTransfers = 4;
    static constexpr const char* kUserAgent = "fishing/1.0";

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; `done` (may be empty) runs inside a later `Poll()` and may issue new requests.
    /// Only http and https URLs go out: anything else completes with an error at the next `Poll()`.
    void Get(std::string url, Callback done);

    /// Runs the completions that arrived since the last call, in arrival order. Never blocks; those that
    /// arrive while it runs (including ones issued by the completions) wait for the next call.
    void Poll();

    /// Off: every queued, running and new request completes as a network error "network disabled"
    /// without touching the network. On: requests issued afterwards go out again.
    void SetNetworkEnabled(bool enabled);
    bool NetworkEnabled() const { return m_networkEnabled.load(); }

    /// Limits for requests issued afterwards. Timeouts are at least 1 ms (curl reads 0 as "none").
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    void SetTotalTimeout(std::chrono::milliseconds timeout);
    /// A reply whose body is longer ends with an error instead of being kept in memory.
    void SetBodyLimit(std::size_t bytes) { m_bodyLimit = bytes; }
    /// HTTPS servers must then prove themselves with a certificate of the authorities in this PEM file
    /// instead of the system's; empty goes back to the system's. Verification itself never goes off.
    void SetCaFile(std::string path) { m_caFile = std::move(path); }

    /// Requests issued whose completion has not run yet.
    std::size_t PendingCount() const { return m_pending.size(); }
    /// Blocks until every request issued so far has finished (its completion waits for `Poll`), or the
    /// timeout passed; true when none is left running. Headless runs use it so that a reply always
    /// arrives in the frame after its request, however slow the network: runs replay exactly.
    bool WaitForCompletions(std::chrono::milliseconds timeout);

private:
    struct Request {
        std::uint64_t id;
        std::string url;
        std::chrono::milliseconds connectTimeout;
        std::chrono::milliseconds totalTimeout;
        std::size_t bodyLimit;
        std::string caFile;
    };
    struct Completion {
        std::uint64_t id;
        HttpResponse response;
    };
    struct Pending {
        std::string url;  ///< as shown in log lines
        Callback done;
    };

    /// Opens libcurl and makes the multi handle, on the worker; the reason when it cannot.
    std::string OpenCurl();
    void RunWorker();
    void WakeWorker();
    void Complete(std::vector<Completion>& finished);

    // Main thread only.
    std::unordered_map<std::uint64_t, Pending> m_pending;
    std::uint64_t m_nextId = 1;
    std::chrono::milliseconds m_connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds m_totalTimeout = kDefaultTotalTimeout;
    std::size_t m_bodyLimit = kDefaultBodyLimit;
    std::string m_caFile;

    // Shared with the worker; the mutex guards the queues and the stop flag.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_completedSignal;
    std::deque<Request> m_queue;
    std::vector<Completion> m_completed;
    bool m_stopping = false;
    std::atomic<bool> m_networkEnabled{true};
    /// A CURLM*, opaque here so that curl's headers stay inside this module; set by the worker once it
    /// opened libcurl. Besides the worker, other threads only call curl_multi_wakeup on it, which libcurl
    /// allows.
    std::atomic<void*> m_multi{nullptr};
    std::thread m_worker;
};

}  // namespace engine
