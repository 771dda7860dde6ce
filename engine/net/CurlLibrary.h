#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

class SharedLibrary;

/// libcurl, opened at run time when the first request goes out rather than loaded with the game: it
/// brings two dozen libraries of its own (TLS, Kerberos, LDAP, SSH...) that the start of the game does
/// not need, and a machine without it still plays, offline. Opened and initialised once per process and
/// never closed; safe to call from any thread.
class CurlLibrary {
public:
    /// The library, or null when it cannot be opened; `error` then says why (the same text every call).
    static const CurlLibrary* Open(std::string& error);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;

    /// Finds every function in `library`; false, with the library saying which one, when any is missing.
    bool Resolve(SharedLibrary& library);
};

}  // namespace engine
