#pragma once

#include <string>

namespace engine {

/// The outcome of one HTTP GET, handed to the caller's completion on the main thread.
/// A non-empty `error` means the transfer did not end with a whole reply; `networkError` narrows that
/// to "the server could not be reached or the transfer broke off" (worth retrying later).
struct HttpResponse {
    /// No connection, DNS failure, timeout, TLS failure, or the client's network switch is off.
    bool networkError = false;
    /// The HTTP status of the last reply (after redirects); 0 when no reply arrived.
    long status = 0;
    /// Empty whenever `error` is set.
    std::string body;
    /// curl's message, "network disabled", or why the client refused the request or the reply.
    std::string error;

    /// A whole reply with a 2xx status.
    bool Ok() const { return !networkError && error.empty() && status >= 200 && status < 300; }
};

}  // namespace engine
