/*
 * Tests game::CheckInternetConnection over real loopback sockets, and the reading of its
 * configuration. ErrorServer answers on its own thread, while the test thread alternates
 * HttpClient::Poll with game frames: polling delivers replies and frames move the probe's timer.
 * The result is a static flag shared by the whole process, so the fixture resets it before and
 * after each test. A probe needs its client and address in place before the scene begins, which is
 * why AddProbe sets the address first and begins the scene last.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/net/HttpClient.h"
#include "game/services/CheckInternetConnection.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using game::CheckInternetConnection;
using namespace std::chrono_literals;

/// Binds an ephemeral port on 127.0.0.1; with `listen` false nothing accepts, so connections are refused.
int BoundSocket(bool listen, std::uint16_t& port) {
    // The caller owns the returned descriptor and must close it. On failure the result is -1, the
    // test is already marked as failed and port is left as it was.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which lets the system pick a free one; getsockname then reads back the
    // choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The chain stops at the first call that fails, so bind never sees a negative descriptor and
    // listen is skipped when it is not wanted.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        (listen && ::listen(fd, 16) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot bind 127.0.0.1";
        if (fd >= 0) ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

/// Answers every request on 127.0.0.1 with 500 and an empty body, one connection at a time. While
/// held, it reads a request and keeps it unanswered until released, to leave a probe in flight.
class ErrorServer {
public:
    ErrorServer() {
        m_listener = BoundSocket(true, m_port);
        // The socket already listens here, so a connection made before the thread reaches accept
        // waits in the backlog instead of being refused.
        if (m_listener >= 0) m_thread = std::thread([this] { Serve(); });
    }
    ~ErrorServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        // Wakes a Serve that is holding a request; without this the join below could wait for
        // ever.
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
        // Closed only after the join, because Serve polls this descriptor until it ends.
        if (m_listener >= 0) ::close(m_listener);
    }
    ErrorServer(const ErrorServer&) = delete;
    ErrorServer& operator=(const ErrorServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    int Requests() const { return m_requests.load(); }
    void Hold(bool held) {
        {
            // The flag changes under the mutex that guards the wait in Serve, so a release cannot
            // slip in between its test of the condition and its sleep.
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_changed.notify_all();
    }

private:
    bool Stopping() {
        std::lock_guard lock(m_mutex);
        return m_stop;
    }

    void Serve() {
        while (!Stopping()) {
            pollfd listener{m_listener, POLLIN, 0};
            // The 20 ms limit brings the loop back to Stopping even when nobody connects.
            if (::poll(&listener, 1, 20) <= 0) continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            if (ReadHead(client)) {
                // Counted before the hold, so a test can tell that a request has arrived while its
                // answer is still being kept back.
                ++m_requests;
                std::unique_lock lock(m_mutex);
                // Stopping ends the wait as well, so the server can be destroyed while it is held.
                m_changed.wait(lock, [this] { return !m_held || m_stop; });
                // Released before sending, so Hold and Stopping never wait for the network.
                lock.unlock();
                // MSG_NOSIGNAL turns a send to a client that has hung up into an error result;
                // otherwise SIGPIPE could end the test process.
                constexpr std::string_view kReply =
                    "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                (void)::send(client, kReply.data(), kReply.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    // A request head may come in several pieces, so they are gathered until the blank line that
    // ends it. Returns false when the client closes, a read fails, the server stops or 16384 bytes
    // pass without that line; the connection is then closed unanswered and uncounted.
    bool ReadHead(int client) {
        std::string head;
        char buffer[2048];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !Stopping()) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) continue;
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) return false;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head.find("\r\n\r\n") != std::string::npos;
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_stop = false;
    std::thread m_thread;
};

class CheckInternetConnectionTest : public ::testing::Test {
protected:
    CheckInternetConnectionTest() {
        CheckInternetConnection::ResetClassState();
        game->app.SetHttp(client);
    }
    ~CheckInternetConnectionTest() override { CheckInternetConnection::ResetClassState(); }

    CheckInternetConnection& AddProbe(const std::string& url) {
        engine::Scene& scene = game->app.GetScene();
        object = &scene.Create("CheckInternetConnection");
        CheckInternetConnection& probe = object->Add<CheckInternetConnection>();
        // Set before Begin, so the first probe already goes to this address.
        probe.probeUrl = url;
        scene.Begin();
        return probe;
    }

    /// Polls the client and runs one frame at a time until `done` holds; the wall-clock limit only
    /// keeps a broken build from hanging.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // The condition is tested before anything runs, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            client.Poll();
            game->Frames(1);
            // Gives the server thread time to answer; without it many frames of game time could
            // pass during one reply.
            std::this_thread::sleep_for(200us);
        }
        return true;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            client.Poll();
            game->Frames(1);
        }
    }
    static bool Online() { return CheckInternetConnection::IsConnectionAvailable; }

    ErrorServer server;
    // Declared before game, so the application that uses this client is destroyed first.
    engine::HttpClient client;
    // Held by pointer so that a test can end the application midway and build another.
    std::unique_ptr<tests::GameFixture> game = std::make_unique<tests::GameFixture>();
    engine::GameObject* object = nullptr;
};

TEST_F(CheckInternetConnectionTest, ProbesAtOnceThenOncePerPeriodAndAnErrorStatusIsOnline) {
    AddProbe(server.Url());
    EXPECT_TRUE(object->Persistent());
    EXPECT_FALSE(Online());
    game->Frames(1);
    EXPECT_EQ(client.PendingCount(), 1u) << "the first probe goes out without waiting";
    EXPECT_FALSE(Online()) << "offline until the first probe completes";

    ASSERT_TRUE(RunUntil([] { return Online(); })) << "a 500 reply proves the server was reached";
    EXPECT_EQ(server.Requests(), 1);
    // The period is about 300 frames: 295 are too few for another probe, and the 10 that follow
    // carry the timer past it.
    RunFrames(295);
    EXPECT_EQ(client.PendingCount(), 0u) << "the next probe waits the whole period";
    RunFrames(10);
    // In flight, or on loopback already answered within those frames.
    EXPECT_TRUE(client.PendingCount() == 1u || server.Requests() == 2) << "and goes out after it";
    EXPECT_TRUE(Online());
}

TEST_F(CheckInternetConnectionTest, FollowsTheNetworkSwitchAtTheNextCompletedProbe) {
    AddProbe(server.Url());
    ASSERT_TRUE(RunUntil([] { return Online(); }));

    client.SetNetworkEnabled(false);
    // Sixty frames lie well within the waiting period, so the flag still shows the last probe;
    // RunUntil then goes on until the next one completes.
    RunFrames(60);
    EXPECT_TRUE(Online()) << "a change between probes is seen only at the next probe";
    ASSERT_TRUE(RunUntil([] { return !Online(); }));

    client.SetNetworkEnabled(true);
    RunFrames(60);
    EXPECT_FALSE(Online());
    ASSERT_TRUE(RunUntil([] { return Online(); }));
}

TEST_F(CheckInternetConnectionTest, ARefusedConnectionIsOffline) {
    std::uint16_t port = 0;
    // The socket stays bound to the end of the test, so no other process can take the port and
    // accept the connection.
    const int closed = BoundSocket(false, port);
    ASSERT_GE(closed, 0);
    AddProbe("http://127.0.0.1:" + std::to_string(port) + "/");
    CheckInternetConnection::IsConnectionAvailable = true;  // a stale value the probe must overwrite
    game->Frames(1);
    EXPECT_TRUE(RunUntil([this] { return client.PendingCount() == 0; }));
    EXPECT_FALSE(Online());
    ::close(closed);
}

TEST_F(CheckInternetConnectionTest, WithoutAnHttpClientReportsOfflineAndSaysSoOnce) {
    game->app.GetScene().GetServices().http = nullptr;
    AddProbe(server.Url());
    CheckInternetConnection::IsConnectionAvailable = true;
    // With a period of about 300 frames, the rounds fall near frames 0, 300 and 600.
    RunFrames(700);  // three probe rounds
    EXPECT_FALSE(Online());
    const std::string line = "CheckInternetConnection: no HTTP client, reporting offline";
    const std::size_t first = game->logged.find(line);
    ASSERT_NE(first, std::string::npos) << game->logged;
    // Searching from one past the first match finds only a repeat, so three rounds must have
    // logged a single line.
    EXPECT_EQ(game->logged.find(line, first + 1), std::string::npos) << game->logged;
}

// A reply that arrives after its component is gone must change nothing (and, under the sanitizers,
// touch no freed memory), whether the object was destroyed or the whole application ended.
TEST_F(CheckInternetConnectionTest, AReplyAfterTheComponentIsGoneIsHarmless) {
    for (const bool endApplication : {false, true}) {
        SCOPED_TRACE(endApplication ? "application ended" : "object destroyed");
        CheckInternetConnection::ResetClassState();
        game = std::make_unique<tests::GameFixture>();
        game->app.SetHttp(client);
        server.Hold(true);
        // The server counts across both rounds, so arrival shows as one more than this value.
        const int before = server.Requests();
        AddProbe(server.Url());
        game->Frames(1);
        ASSERT_EQ(client.PendingCount(), 1u);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Waits until the request has reached the server, so that the component goes away with a
        // reply really outstanding.
        while (server.Requests() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(server.Requests(), before + 1) << "the probe is in flight";

        if (endApplication) {
            game.reset();
        } else {
            game->app.GetScene().Destroy(*object);
            game->Frames(1);
        }
        // The reply is let go only now, with the component already gone.
        server.Hold(false);
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (client.PendingCount() != 0 && std::chrono::steady_clock::now() < until) {
            // Only the client is polled, since game is null when the application has ended.
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(client.PendingCount(), 0u);
        EXPECT_FALSE(Online());
        if (game) {
            // 400 frames exceed the period of about 300, so a loop that had outlived its component
            // would have sent another probe.
            RunFrames(400);
            EXPECT_EQ(client.PendingCount(), 0u) << "the loop ended with its component";
        }
    }
}

TEST(CheckInternetConnectionConfig, KeepsTheDefaultUnlessGivenAnHttpAddress) {
    struct Case {
        const char* json;
        std::string expected;
        const char* logged;  ///< part of the expected log line, or empty
    };
    const std::string fallback = CheckInternetConnection::kDefaultProbeUrl;
    // The scheme is matched whatever its case and the address is kept as written. A missing value
    // falls back without an expected log line, while a wrong scheme, an address without a host or
    // a number falls back and is reported.
    const Case cases[] = {
        {R"({"probeUrl": "http://127.0.0.1:8080/"})", "http://127.0.0.1:8080/", ""},
        {R"({"probeUrl": "HTTPS://example.org"})", "HTTPS://example.org", ""},
        {R"({})", fallback, ""},
        {R"({"probeUrl": "file:///etc/passwd"})", fallback, "scene.json.connectivity.probeUrl"},
        {R"({"probeUrl": "https://"})", fallback, "is not an http or https address"},
        {R"({"probeUrl": 5})", fallback, "scene.json.connectivity.probeUrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        tests::GameFixture capture;
        const nlohmann::json document = nlohmann::json::parse(c.json);
        const CheckInternetConnection::Config config =
            CheckInternetConnection::ReadConfig(engine::JsonReader(document, "scene.json.connectivity"));
        EXPECT_EQ(config.probeUrl, c.expected);
        // An empty text means that the log is not checked for this case.
        if (*c.logged != '\0') {
            EXPECT_NE(capture.logged.find(c.logged), std::string::npos) << capture.logged;
        }
    }
}

}  // namespace
