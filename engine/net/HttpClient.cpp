#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr const char* kOfflineError = "network disabled";
constexpr const char* kAllowedProtocols = "http,https";
/// Upper bound of one wait inside curl when transfers run; wakeups cut it short.
constexpr int kPollTimeoutMs = 1000;

// Every curl call below runs on the worker after it opened libcurl (or, for the multi handle, once it
// has one), so the library is there.
const CurlLibrary& Curl() {
    std::string ignored;
    return *CurlLibrary::Open(ignored);
}

// The worker would otherwise pass a NUL-cut or header-splitting URL on to curl, and curl accepts many
// more schemes than we want a configured URL to reach (file:// would read local files).
std::string RefusalOf(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == ' ')
            return "refused URL: it contains a space or control character";
    }
    const std::size_t separator = url.find("://");
    std::string scheme(url.substr(0, separator == std::string_view::npos ? 0 : separator));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return "refused URL: only http and https are allowed";
    return {};
}

// Refused URLs reach the log too: a log line stays one short line whatever the URL holds.
std::string Printable(std::string_view url) {
    constexpr std::size_t kMaxShown = 256;
    std::string shown;
    for (const char c : url.substr(0, kMaxShown)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    if (url.size() > kMaxShown) shown += "...";
    return shown;
}

HttpResponse NetworkFailure(std::string error) {
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

// Failures that say the server was not reached or the transfer broke off; the rest are refusals
// (ours or curl's) of a URL, a redirect or a reply, which a retry would not fix.
bool IsNetworkFailure(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            return false;
        default:
            return true;
    }
}

/// One running easy transfer; owns the handle and detaches it from the multi handle when it dies.
struct Transfer {
    Transfer(CURLM* multiHandle, std::uint64_t requestId, std::size_t limit)
        : multi(multiHandle), easy(Curl().easyInit()), id(requestId), bodyLimit(limit) {}
    ~Transfer() {
        if (easy == nullptr) return;
        Curl().multiRemoveHandle(multi, easy);
        Curl().easyCleanup(easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURLM* multi;
    CURL* easy;
    std::uint64_t id;
    std::size_t bodyLimit;
    std::string body;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // body.size() never exceeds the limit, so the subtraction cannot wrap.
    if (bytes > transfer->bodyLimit - transfer->body.size()) {
        transfer->overLimit = true;
        return 0;
    }
    try {
        transfer->body.append(data, bytes);
    } catch (const std::exception&) {
        return 0;  // an exception must not unwind through curl's C frames
    }
    return bytes;
}

// An own authority replaces the system's store (its folder too), so that only that authority is trusted.
CURLcode TrustOnly(CURL* easy, const std::string& caFile) {
    if (caFile.empty()) return CURLE_OK;
    const CURLcode file = Curl().easySetopt(easy, CURLOPT_CAINFO, caFile.c_str());
    if (file != CURLE_OK) return file;
    return Curl().easySetopt(easy, CURLOPT_CAPATH, nullptr);
}

CURLcode Configure(Transfer& transfer, const std::string& url, long connectMs, long totalMs,
                   const std::string& caFile) {
    CURL* easy = transfer.easy;
    const auto maxFileSize = static_cast<curl_off_t>(std::min<std::size_t>(
        transfer.bodyLimit, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())));
    // Peer and host verification are curl's defaults and stay untouched.
    const CURLcode codes[] = {
        Curl().easySetopt(easy, CURLOPT_URL, url.c_str()),
        Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols),
        Curl().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols),
        Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
        Curl().easySetopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects),
        Curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs),
        Curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, totalMs),
        // Signals cannot interrupt a worker thread safely; the threaded resolver needs none.
        Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L),
        Curl().easySetopt(easy, CURLOPT_USERAGENT, HttpClient::kUserAgent),
        // Refuses an announced oversized body before any of it arrives; WriteBody catches the rest.
        Curl().easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxFileSize),
        Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody),
        Curl().easySetopt(easy, CURLOPT_WRITEDATA, &transfer),
        Curl().easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText),
        TrustOnly(easy, caFile),
    };
    for (const CURLcode code : codes)
        if (code != CURLE_OK) return code;
    return CURLE_OK;
}

HttpResponse Finish(Transfer& transfer, CURLcode code) {
    HttpResponse response;
    long status = 0;
    if (Curl().easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) status = 0;
    if (code == CURLE_OK) {
        response.status = status;
        response.body = std::move(transfer.body);
        return response;
    }
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        response.error = "reply body larger than " + std::to_string(transfer.bodyLimit) + " bytes";
    else
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : Curl().easyStrerror(code);
    response.networkError = IsNetworkFailure(code);
    response.status = response.networkError ? 0 : status;
    return response;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    WakeWorker();
    if (m_worker.joinable()) m_worker.join();
    if (void* multi = m_multi.load()) Curl().multiCleanup(multi);
}

void HttpClient::Get(std::string url, Callback done) {
    const std::uint64_t id = m_nextId++;
    m_pending.emplace(id, Pending{Printable(url), std::move(done)});
    std::string refusal = RefusalOf(url);
    // libcurl opens with the first request, on the worker, so that the game's start waits for neither.
    if (refusal.empty() && !m_worker.joinable()) m_worker = std::thread(&HttpClient::RunWorker, this);
    {
        std::lock_guard lock(m_mutex);
        if (!refusal.empty()) {
            HttpResponse response;
            response.error = std::move(refusal);
            m_completed.push_back({id, std::move(response)});
            return;
        }
        m_queue.push_back({id, std::move(url), m_connectTimeout, m_totalTimeout, m_bodyLimit, m_caFile});
    }
    WakeWorker();
}

void HttpClient::Poll() {
    std::vector<Completion> ready;
    {
        std::lock_guard lock(m_mutex);
        if (m_completed.empty()) return;
        // Swapped out so that requests issued by the completions below land in a fresh queue.
        ready.swap(m_completed);
    }
    for (Completion& completion : ready) {
        const auto found = m_pending.find(completion.id);
        if (found == m_pending.end()) continue;
        Pending pending = std::move(found->second);
        m_pending.erase(found);
        if (!completion.response.error.empty())
            Log::Warning("HTTP GET " + pending.url + ": " + completion.response.error);
        if (!pending.done) continue;
        try {
            pending.done(std::move(completion.response));
        } catch (const std::exception& exception) {
            // One faulty handler must not swallow the completions queued behind it.
            Log::Error("HTTP GET " + pending.url + ": completion threw: " + exception.what());
        }
    }
}

void HttpClient::SetNetworkEnabled(bool enabled) {
    m_networkEnabled.store(enabled);
    WakeWorker();
}

void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) {
    m_connectTimeout = std::max(timeout, std::chrono::milliseconds{1});
}

void HttpClient::SetTotalTimeout(std::chrono::milliseconds timeout) {
    m_totalTimeout = std::max(timeout, std::chrono::milliseconds{1});
}

// Callers change what the worker waits for under the mutex (or, for the network switch, only matter
// while transfers run and the worker sits in curl_multi_poll), so a notify cannot be lost.
void HttpClient::WakeWorker() {
    m_wake.notify_one();
    // Cuts short a wait inside curl_multi_poll, or the next one if the worker is not inside it yet.
    if (void* multi = m_multi.load()) Curl().multiWakeup(multi);
}

void HttpClient::Complete(std::vector<Completion>& finished) {
    if (finished.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        for (Completion& completion : finished) m_completed.push_back(std::move(completion));
    }
    finished.clear();
    m_completedSignal.notify_all();
}

bool HttpClient::WaitForCompletions(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // m_pending belongs to the main thread, which is the one waiting here.
    return m_completedSignal.wait_for(lock, timeout,
                                      [this] { return m_completed.size() >= m_pending.size(); });
}

// The worker never logs: Log is main-thread only, so failures travel in the responses and Poll logs them.
std::string HttpClient::OpenCurl() {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Open(error);
    if (!curl) return "HTTP is unavailable: " + error;
    void* multi = curl->multiInit();
    if (!multi) return "HTTP is unavailable: curl_multi_init failed";
    m_multi.store(multi);
    return {};
}

void HttpClient::RunWorker() {
    // Without libcurl every request fails with the reason, as when offline, and the game plays on.
    const std::string unavailable = OpenCurl();
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<Request> starting;
    std::vector<Completion> finished;
    for (;;) {
        bool offline = false;
        {
            std::unique_lock lock(m_mutex);
            if (running.empty()) m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) break;
            offline = !m_networkEnabled.load() || !unavailable.empty();
            while (!m_queue.empty() &&
                   (offline || running.size() + starting.size() < kMaxParallelTransfers)) {
                starting.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
            }
        }

        if (offline) {
            const std::string reason = unavailable.empty() ? kOfflineError : unavailable;
            // Destroying a transfer detaches it from the multi handle, which aborts it mid-flight.
            for (const auto& transfer : running) finished.push_back({transfer->id, NetworkFailure(reason)});
            running.clear();
            for (const Request& request : starting) finished.push_back({request.id, NetworkFailure(reason)});
            starting.clear();
            Complete(finished);
            continue;
        }

        for (Request& request : starting) {
            auto transfer = std::make_unique<Transfer>(m_multi.load(), request.id, request.bodyLimit);
            CURLcode code = CURLE_FAILED_INIT;
            if (transfer->easy != nullptr)
                code = Configure(*transfer, request.url, static_cast<long>(request.connectTimeout.count()),
                                 static_cast<long>(request.totalTimeout.count()), request.caFile);
            if (code == CURLE_OK && Curl().multiAddHandle(m_multi.load(), transfer->easy) != CURLM_OK)
                code = CURLE_FAILED_INIT;
            if (code != CURLE_OK) {
                finished.push_back({request.id, NetworkFailure(std::string("could not start the transfer: ") +
                                                               Curl().easyStrerror(code))});
                continue;
            }
            running.push_back(std::move(transfer));
        }
        starting.clear();

        int active = 0;
        CURLMcode multiCode = Curl().multiPerform(m_multi.load(), &active);
        int queuedMessages = 0;
        while (CURLMsg* message = Curl().multiInfoRead(m_multi.load(), &queuedMessages)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;  // read before the handle is removed
            const auto done = std::find_if(running.begin(), running.end(),
                                           [easy](const auto& transfer) { return transfer->easy == easy; });
            if (done == running.end()) continue;
            finished.push_back({(*done)->id, Finish(**done, result)});
            running.erase(done);
        }
        Complete(finished);
        if (multiCode == CURLM_OK && !running.empty())
            multiCode = Curl().multiPoll(m_multi.load(), nullptr, 0, kPollTimeoutMs, nullptr);
        if (multiCode != CURLM_OK) {
            // A broken multi handle would otherwise spin this loop with transfers that never end.
            for (const auto& transfer : running)
                finished.push_back({transfer->id, NetworkFailure(Curl().multiStrerror(multiCode))});
            running.clear();
        }
        Complete(finished);
    }
}

}  // namespace engine
