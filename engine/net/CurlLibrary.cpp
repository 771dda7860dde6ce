#include "engine/net/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
bool CurlLibrary::Resolve(SharedLibrary& library) {
    library.Find("curl_global_init", globalInit);
    library.Find("curl_easy_init", easyInit);
    library.Find("curl_easy_cleanup", easyCleanup);
    library.Find("curl_easy_setopt", easySetopt);
    library.Find("curl_easy_getinfo", easyGetinfo);
    library.Find("curl_easy_strerror", easyStrerror);
    library.Find("curl_multi_init", multiInit);
    library.Find("curl_multi_cleanup", multiCleanup);
    library.Find("curl_multi_add_handle", multiAddHandle);
    library.Find("curl_multi_remove_handle", multiRemoveHandle);
    library.Find("curl_multi_perform", multiPerform);
    library.Find("curl_multi_info_read", multiInfoRead);
    library.Find("curl_multi_poll", multiPoll);
    library.Find("curl_multi_wakeup", multiWakeup);
    library.Find("curl_multi_strerror", multiStrerror);
    return library.Usable();
}

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static const SharedLibrary::Loaded<CurlLibrary> opened = [] {
        // The sonames of libcurl's ABI 4 (since 2006), the OpenSSL build first, as the game is built with it.
        auto loaded = SharedLibrary::Load<CurlLibrary>({"libcurl.so.4", "libcurl-gnutls.so.4"});
        // Once per process, inside this thread-safe initialisation, so before any thread uses curl.
        if (loaded.functions && loaded.functions->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded.functions.reset();
            loaded.error = "curl_global_init failed";
        }
        return loaded;
    }();
    error = opened.error;
    return opened.functions.get();
}

}  // namespace engine
