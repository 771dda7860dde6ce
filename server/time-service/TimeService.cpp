/*
 * Wires an HTTPS server to one JSON route, with the rate limiter in front of it. Route installs
 * the handlers during construction; after that the caller checks Valid, calls Bind, then Run,
 * which blocks until Stop is called from another thread. The handlers capture `this`, so the
 * object must stay in place while serving.
 */
#include "TimeService.h"

#include <httplib.h>

namespace timeservice {
namespace {

constexpr const char* kTimestampPath = "/session/timestamp";

void Plain(httplib::Response& response, int status, const char* text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

}  // namespace

TimeService::TimeService(const std::string& certificateFile, const std::string& keyFile, Limits limits,
                         UnixClock now)
    : m_server(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())),
      m_limiter(limits.requestsPerMinute, limits.burst, limits.maxAddresses),
      m_now(std::move(now)) {
    m_server->set_payload_max_length(limits.maxBodyBytes);
    m_server->set_read_timeout(limits.readTimeoutSeconds, 0);
    m_server->set_write_timeout(limits.readTimeoutSeconds, 0);
    Route();
}

// Defined here because destroying the unique_ptr needs the complete SSLServer type, which the
// header only declares.
TimeService::~TimeService() = default;

bool TimeService::Valid() const {
    return m_server->is_valid();
}

void TimeService::Route() {
    // Runs before routing, so requests for unknown paths cost a token as well. Unhandled passes
    // the request on; Handled ends it with the 429.
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (m_limiter.Allow(request.remote_addr, RateLimiter::Clock::now()))
            return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("Retry-After", "60");
        Plain(response, 429, "too many requests\n");
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->Get(kTimestampPath, [this](const httplib::Request&, httplib::Response& response) {
        // A cached reply would give a time that has already passed.
        response.set_header("Cache-Control", "no-store");
        response.set_content(Body(m_now()), "application/json");
    });
    // Unknown paths and methods get a short 404, never a listing or a default page.
    m_server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The status test leaves other errors, such as the 429 above, with their own text.
        if (response.status == 404) Plain(response, 404, "not found\n");
    });
}

// Brings the library's two results, a port number and a success flag, to one form.
int TimeService::Bind(const std::string& host, int port) {
    if (port == 0) return m_server->bind_to_any_port(host.c_str());
    return m_server->bind_to_port(host.c_str(), port) ? port : -1;
}

// Needs a successful Bind first.
bool TimeService::Run() {
    return m_server->listen_after_bind();
}

void TimeService::Stop() {
    m_server->stop();
}

std::string TimeService::Body(std::int64_t unixSeconds) {
    return "{\"timestamp\":" + std::to_string(unixSeconds) + "}";
}

}  // namespace timeservice
