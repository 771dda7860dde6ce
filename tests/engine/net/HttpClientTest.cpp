/*
 * Runs the HTTP client against a small server on the loopback interface, so no test needs an
 * outside network. The server answers on its own thread with replies chosen by path, and its
 * counters tell a test how far a request has got. The client hands over results only while Poll
 * runs, so tests either poll until a condition holds or wait on the server alone to prove that
 * nothing was delivered early. Log lines are captured as well, because failed requests are
 * expected to leave one each. The deadlines in the wait loops turn a hang into a test failure.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using namespace std::chrono_literals;

// Ten bytes long; the body-limit cases take their limits from this size.
constexpr std::string_view kBody = "hello fish";
constexpr std::size_t kHugeBody = 2 * HttpClient::kDefaultBodyLimit;

/// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 with canned replies by path. Counts the
/// connections it accepts so that tests can prove the client stayed off the network.
class LoopbackServer {
public:
    // Binding to port 0 lets the system pick a free port, which getsockname then reads back. The
    // socket is already listening when the thread starts, so a client may connect before the first
    // accept. On failure the test is marked failed and no thread is started.
    LoopbackServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The thread is joined before the listener is closed, so Serve never polls a closed
    // descriptor. Its waits last at most 20 ms at a time, so it soon sees the stop flag, even
    // while holding a slow request. After a failed setup there is no thread to join.
    ~LoopbackServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The scheme can be changed to https to make the client start TLS against this plain server.
    std::string Url(std::string_view path, std::string_view scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }
    int Connections() const { return m_connections.load(); }
    /// Requests read in full; a slow one counts as soon as the server starts holding it.
    int Requests() const { return m_requests.load(); }
    // Returns a copy made under the lock, since the server thread may be appending at the same
    // time.
    std::vector<std::string> UserAgents() const {
        std::lock_guard lock(m_mutex);
        return m_userAgents;
    }

private:
    // Accepts and fully handles one connection before the next, so a held /slow request keeps
    // later ones waiting in the backlog. The short poll timeout is what lets the loop notice
    // m_stop when nobody connects.
    void Serve() {
        while (!m_stop) {
            pollfd listener{m_listener, POLLIN, 0};
            if (::poll(&listener, 1, 20) <= 0) continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // Counted before anything is read, so even a connection that never sends a valid
            // request shows up.
            ++m_connections;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client) {
        const std::optional<std::string> request = ReadRequest(client);
        if (!request) {
            Send(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // Position 4 is just past "GET ", which ReadRequest has already checked. For "GET /ok
        // HTTP/1.1" the next space is at 7, so the path is the 3 characters "/ok".
        const std::size_t pathEnd = request->find(' ', 4);
        const std::string path = request->substr(4, pathEnd == std::string::npos ? 0 : pathEnd - 4);
        // The user agent is stored before the request is counted, so a test that has seen the
        // count go up can rely on finding the entry.
        NoteUserAgent(*request);
        ++m_requests;
        // No reply is sent at all; the connection stays open until the client gives up or the
        // server stops.
        if (path == "/slow") {
            WaitForHangUp(client);
            return;
        }
        Send(client, ReplyFor(path));
        ::shutdown(client, SHUT_WR);
    }

    // With announceLength off there is no Content-Length, and the end of the body is marked only
    // by the connection closing. The client then cannot know the size in advance and has to
    // enforce its limit while receiving.
    static std::string Reply(std::string_view status, std::string_view extraHeaders, std::string_view body,
                             bool announceLength = true) {
        std::string reply = "HTTP/1.1 " + std::string(status) + "\r\nConnection: close\r\n";
        reply += extraHeaders;
        if (announceLength) reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return reply + "\r\n" + std::string(body);
    }

    // /redirect leads to a normal reply, /loop leads back to itself without end, and /to-file
    // tries to move the client from HTTP to a local file. Unknown paths get a 404.
    static std::string ReplyFor(const std::string& path) {
        if (path == "/ok") return Reply("200 OK", "", kBody);
        if (path == "/stream") return Reply("200 OK", "", kBody, false);
        if (path == "/error") return Reply("500 Internal Server Error", "", "boom");
        if (path == "/redirect") return Reply("302 Found", "Location: /ok\r\n", "");
        if (path == "/loop") return Reply("302 Found", "Location: /loop\r\n", "");
        if (path == "/to-file") return Reply("302 Found", "Location: file:///etc/hostname\r\n", "");
        if (path == "/huge") return Reply("200 OK", "", std::string(kHugeBody, 'x'));
        if (path == "/huge-stream") return Reply("200 OK", "", std::string(kHugeBody, 'x'), false);
        return Reply("404 Not Found", "", "");
    }

    /// The request head, or nothing when the bytes are not a GET (a TLS hello, for instance).
    std::optional<std::string> ReadRequest(int client) const {
        std::string request;
        char buffer[4096];
        // The head may arrive in several pieces, so reading goes on until the blank line. The size
        // cap and the stop flag keep a client that never finishes from holding the thread.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !m_stop) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) continue;
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) return std::nullopt;
            request.append(buffer, static_cast<std::size_t>(got));
            // Gives up as soon as four bytes show it is no GET; a TLS client would otherwise wait
            // for an answer while the server waited for a blank line.
            if (request.size() >= 4 && request.compare(0, 4, "GET ") != 0) return std::nullopt;
        }
        // The loop can also end through the size cap or the stop flag, and an incomplete head must
        // not be taken for a request.
        if (request.find("\r\n\r\n") == std::string::npos) return std::nullopt;
        return request;
    }

    // A request without the header adds an empty string, so there is one entry per request. The
    // key begins with a line break so that it matches only at the start of a header line.
    void NoteUserAgent(const std::string& request) {
        const std::string key = "\r\nUser-Agent: ";
        const std::size_t start = request.find(key);
        std::lock_guard lock(m_mutex);
        if (start == std::string::npos) {
            m_userAgents.emplace_back();
            return;
        }
        const std::size_t valueStart = start + key.size();
        m_userAgents.push_back(request.substr(valueStart, request.find("\r\n", valueStart) - valueStart));
    }

    // Anything the client still sends is read and dropped; a recv result of zero or less means it
    // has closed or reset the connection.
    void WaitForHangUp(int client) const {
        char buffer[256];
        while (!m_stop) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) continue;
            if (::recv(client, buffer, sizeof(buffer), 0) <= 0) return;
        }
    }

    // One send may take only part of the data, so the remainder is offered again until nothing is
    // left.
    static void Send(int client, std::string_view bytes) {
        while (!bytes.empty()) {
            // The client hangs up early on purpose in some cases: no SIGPIPE, just stop.
            const ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    // The flag and both counters are shared between the test thread and the server thread without
    // a lock, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    // Guards m_userAgents only; mutable so that the const getter can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_userAgents;
    std::thread m_thread;
};

/// A loopback port with nobody listening: bound to find a free one, then closed.
std::uint16_t ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // After getsockname the address holds the port the system chose, in network byte order.
    return ntohs(address.sin_port);
}

/// Waits for the server side only, without polling the client; false after a deadline guarding hangs.
bool WaitFor(const std::function<bool()>& done) {
    // A steady clock keeps the deadline independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Gives each test a fresh server and client. The server is declared first, so the client is
// destroyed before it and can still close its connections against a live peer.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A developer's proxy setting must not send loopback requests elsewhere.
        ::setenv("no_proxy", "127.0.0.1", 1);
        engine::Log::Force(true);
        // The sink captures this fixture, so TearDown has to remove it before logLines is
        // destroyed.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Log::ClearForce();
    }

    /// Polls like the frame loop until `done` holds; false after a deadline that only guards hangs.
    bool PollUntil(const std::function<bool()>& done) {
        // The condition is tested before the first Poll, so nothing is polled if it already holds.
        // insidePoll is set only around the call, which lets a callback check where it is running
        // from.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            insidePoll = true;
            client.Poll();
            insidePoll = false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Stores responses in order of delivery. The callback keeps a pointer to the fixture, so it
    // must not run after the fixture is gone.
    HttpClient::Callback Collect() {
        return [this](HttpResponse response) { responses.push_back(std::move(response)); };
    }

    LoopbackServer server;
    HttpClient client;
    std::vector<HttpResponse> responses;
    std::vector<std::string> logLines;
    bool insidePoll = false;
};

TEST_F(HttpClientTest, RepliesMapToStatusBodyAndErrors) {
    struct Case {
        const char* name;
        std::string url;
        std::size_t bodyLimit;
        long status;
        bool networkError;
        std::string_view body;
        bool failed;
    };
    // A non-empty error and networkError are separate: a refused redirect or an oversized body
    // keeps the status the server sent and reports an error, while a failed TLS handshake has
    // status 0 and counts as a network error. A 500 is neither.
    constexpr std::size_t kLimit = HttpClient::kDefaultBodyLimit;
    const Case cases[] = {
        {"200 with a body", server.Url("/ok"), kLimit, 200, false, kBody, false},
        {"500 is a reply, not a network error", server.Url("/error"), kLimit, 500, false, "boom", false},
        {"redirect is followed", server.Url("/redirect"), kLimit, 200, false, kBody, false},
        {"endless redirects stop", server.Url("/loop"), kLimit, 302, false, "", true},
        {"redirect to file:// is refused", server.Url("/to-file"), kLimit, 302, false, "", true},
        {"announced huge body is refused", server.Url("/huge"), kLimit, 200, false, "", true},
        {"streamed huge body is cut off", server.Url("/huge-stream"), kLimit, 200, false, "", true},
        {"streamed body exactly at the limit", server.Url("/stream"), kBody.size(), 200, false, kBody, false},
        {"streamed body one byte over", server.Url("/stream"), kBody.size() - 1, 200, false, "", true},
        {"announced body one byte over", server.Url("/ok"), kBody.size() - 1, 200, false, "", true},
        {"TLS to a plain server fails", server.Url("/ok", "https"), kLimit, 0, true, "", true},
    };
    constexpr std::size_t kCount = std::size(cases);
    // Results are filed by case index because the requests overlap and may finish in any order.
    std::vector<std::optional<HttpResponse>> results(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        // The limit changes between requests that are all still pending, so each request must keep
        // the limit in force when it was issued. With a body of 10 bytes, a limit of 10 passes and
        // 9 fails.
        client.SetBodyLimit(cases[i].bodyLimit);
        client.Get(cases[i].url, [&results, i](HttpResponse response) { results[i] = std::move(response); });
    }
    // Nothing has been polled yet, so every request still counts as pending, even one that has
    // already finished.
    EXPECT_EQ(client.PendingCount(), kCount);
    ASSERT_TRUE(PollUntil([&] { return client.PendingCount() == 0; }));
    for (std::size_t i = 0; i < kCount; ++i) {
        const Case& expected = cases[i];
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(results[i].has_value());
        const HttpResponse& response = *results[i];
        EXPECT_EQ(response.status, expected.status) << response.error;
        EXPECT_EQ(response.networkError, expected.networkError) << response.error;
        EXPECT_EQ(response.body, expected.body);
        EXPECT_EQ(!response.error.empty(), expected.failed) << response.error;
        EXPECT_EQ(response.Ok(), !expected.failed && expected.status == 200);
    }
    // Seven of the cases are marked failed, so seven log lines are expected; the 500 reply is not
    // among them and must stay unlogged.
    const auto failures =
        std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.failed; });
    EXPECT_EQ(logLines.size(), static_cast<std::size_t>(failures)) << "one log line per failed request";
}

TEST_F(HttpClientTest, CompletionRunsOnlyInsidePollOnTheCallingThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    bool called = false;
    client.Get(server.Url("/ok"), [&](HttpResponse response) {
        called = true;
        EXPECT_TRUE(insidePoll);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(response.body, kBody);
    });
    // Waits on the server's counter and not with PollUntil, which would deliver the reply and
    // defeat the check below.
    ASSERT_TRUE(WaitFor([&] { return server.Requests() == 1; }));
    std::this_thread::sleep_for(50ms);  // time for the reply to arrive; only Poll may deliver it
    EXPECT_FALSE(called);
    EXPECT_EQ(client.PendingCount(), 1u);
    ASSERT_TRUE(PollUntil([&] { return called; }));
    EXPECT_EQ(client.PendingCount(), 0u);
    // The list has exactly one entry, so this also shows that a single request was sent.
    EXPECT_EQ(server.UserAgents(), std::vector<std::string>{HttpClient::kUserAgent});
}

TEST_F(HttpClientTest, UnreachableOrSilentServersAreNetworkErrors) {
    client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", Collect());
    ASSERT_TRUE(PollUntil([&] { return responses.size() == 1; }));
    // Shortened only after the refused connection has been reported, so that first result does not
    // depend on the timeout. /slow never answers, so the second request can end only by timing
    // out.
    client.SetTotalTimeout(200ms);
    client.Get(server.Url("/slow"), Collect());
    ASSERT_TRUE(PollUntil([&] { return responses.size() == 2; }));
    for (const HttpResponse& response : responses) {
        SCOPED_TRACE(response.error);
        EXPECT_TRUE(response.networkError);
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.error.empty());
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpClientTest, OfflineSwitchFailsRunningAndNewRequestsWithoutTheNetwork) {
    client.Get(server.Url("/slow"), Collect());
    // Makes sure the transfer is really running at the server before the switch, so that this
    // covers aborting and not just refusing.
    ASSERT_TRUE(WaitFor([&] { return server.Requests() == 1; }));
    client.SetNetworkEnabled(false);
    ASSERT_TRUE(PollUntil([&] { return responses.size() == 1; })) << "the running transfer is aborted";
    const int connectionsWhileOnline = server.Connections();
    client.Get(server.Url("/ok"), Collect());
    client.Get(server.Url("/error"), Collect());
    ASSERT_TRUE(PollUntil([&] { return responses.size() == 3; }));
    // The connection count has not moved, so the two later requests were failed without reaching
    // the server.
    EXPECT_EQ(server.Connections(), connectionsWhileOnline);
    for (const HttpResponse& response : responses) {
        EXPECT_TRUE(response.networkError);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.error, "network disabled");
    }

    // The switch can be turned back. The server is free to answer /ok because the aborted transfer
    // closed its connection and ended the wait on /slow.
    client.SetNetworkEnabled(true);
    client.Get(server.Url("/ok"), Collect());
    ASSERT_TRUE(PollUntil([&] { return responses.size() == 4; }));
    EXPECT_TRUE(responses.back().Ok()) << responses.back().error;
    EXPECT_EQ(responses.back().body, kBody);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsGoOutAndRefusalsArriveAtTheNextPoll) {
    const std::string okUrl = server.Url("/ok");
    const std::string refused[] = {
        "ftp://127.0.0.1/file",        "file:///etc/hostname", "gopher://127.0.0.1/", "127.0.0.1/ok", "",
        okUrl + std::string("\0x", 2),  // curl would stop reading at the NUL and fetch /ok
        okUrl + "\r\nX-Injected: 1",
    };
    for (const std::string& url : refused) client.Get(url, Collect());
    // One Poll has to deliver all the refusals; there is no network work to wait for.
    client.Poll();
    ASSERT_EQ(responses.size(), std::size(refused));
    for (std::size_t i = 0; i < responses.size(); ++i) {
        SCOPED_TRACE(i);
        // A refused URL is the caller's mistake and not a connection problem, so networkError
        // stays false although the status is 0.
        EXPECT_FALSE(responses[i].networkError);
        EXPECT_EQ(responses[i].status, 0);
        EXPECT_FALSE(responses[i].error.empty());
    }
    EXPECT_EQ(server.Connections(), 0);
    // Each refusal logs a single line, and line breaks or NULs from the URL must not reach it, or
    // one request could look like several log entries.
    ASSERT_EQ(logLines.size(), std::size(refused));
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << line;

    // Cutting after the last colon leaves the port and path, which are put behind an upper-case
    // scheme.
    client.Get("HTTP://127.0.0.1:" + okUrl.substr(okUrl.rfind(':') + 1), Collect());
    ASSERT_TRUE(PollUntil([&] { return responses.size() == std::size(refused) + 1; }));
    EXPECT_TRUE(responses.back().Ok()) << "the scheme is case-insensitive: " << responses.back().error;
}

TEST_F(HttpClientTest, CompletionsMayIssueRequestsThatLaterPollsDeliver) {
    int polls = 0;
    std::vector<int> deliveredAtPoll;
    // The callback passes itself to the next request, so the std::function has to outlive all the
    // deliveries. It stops after three: the /ok reply and two refusals.
    std::function<void(HttpResponse)> chain = [&](HttpResponse) {
        deliveredAtPoll.push_back(polls);
        // A refusal completes without the worker: the one case that could sneak into the same Poll.
        if (deliveredAtPoll.size() < 3) client.Get("ftp://127.0.0.1/", chain);
    };
    client.Get(server.Url("/ok"), chain);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (deliveredAtPoll.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        // Counted before Poll, so a callback records the number of the Poll it runs in. If /ok
        // arrives in poll 5, the refusals must follow in 6 and 7; a repeated number would mean a
        // request was delivered in the Poll that issued it.
        ++polls;
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(deliveredAtPoll.size(), 3u);
    EXPECT_EQ(deliveredAtPoll[1], deliveredAtPoll[0] + 1);
    EXPECT_EQ(deliveredAtPoll[2], deliveredAtPoll[1] + 1);
    EXPECT_EQ(client.PendingCount(), 0u);
}

// Manages the client by pointer and without the fixture, because the test has to destroy it at a
// chosen moment while the server is still running.
TEST(HttpClientShutdownTest, DestroyingWithTransfersInFlightReturnsPromptlyAndCallsNothing) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    LoopbackServer server;
    int calls = 0;
    auto client = std::make_unique<HttpClient>();
    client->SetTotalTimeout(60s);  // so that waiting for the transfer would show as a hang
    // One at a time: the server would never reach /ok while it holds /slow.
    client->Get(server.Url("/ok"), [&calls](HttpResponse) { ++calls; });
    ASSERT_TRUE(WaitFor([&] { return server.Requests() == 1; }));
    client->Get(server.Url("/slow"), [&calls](HttpResponse) { ++calls; });
    ASSERT_TRUE(WaitFor([&] { return server.Requests() == 2; }));
    std::this_thread::sleep_for(50ms);  // lets the /ok completion reach the queue undelivered
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "generous: only guards against a hang";
    // Neither the finished /ok reply nor the aborted /slow request may run its callback during
    // destruction.
    EXPECT_EQ(calls, 0);
}

}  // namespace
