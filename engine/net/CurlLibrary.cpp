#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>
#include <memory>

namespace engine {
namespace {

// The sonames of libcurl's ABI 4 (since 2006), the OpenSSL build first, as the game is built with it.
constexpr const char* kSonames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

struct Opened {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

void* OpenFirst(std::string& error) {
    for (const char* soname : kSonames) {
        if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL)) return handle;
        const char* reason = dlerror();
        error += std::string(error.empty() ? "" : "; ") + (reason ? reason : soname);
    }
    return nullptr;
}

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

std::string CurlLibrary::Resolve(void* handle) {
    const std::pair<const char*, bool> found[] = {
        {"curl_global_init", Find(handle, "curl_global_init", globalInit)},
        {"curl_easy_init", Find(handle, "curl_easy_init", easyInit)},
        {"curl_easy_cleanup", Find(handle, "curl_easy_cleanup", easyCleanup)},
        {"curl_easy_setopt", Find(handle, "curl_easy_setopt", easySetopt)},
        {"curl_easy_getinfo", Find(handle, "curl_easy_getinfo", easyGetinfo)},
        {"curl_easy_strerror", Find(handle, "curl_easy_strerror", easyStrerror)},
        {"curl_multi_init", Find(handle, "curl_multi_init", multiInit)},
        {"curl_multi_cleanup", Find(handle, "curl_multi_cleanup", multiCleanup)},
        {"curl_multi_add_handle", Find(handle, "curl_multi_add_handle", multiAddHandle)},
        {"curl_multi_remove_handle", Find(handle, "curl_multi_remove_handle", multiRemoveHandle)},
        {"curl_multi_perform", Find(handle, "curl_multi_perform", multiPerform)},
        {"curl_multi_info_read", Find(handle, "curl_multi_info_read", multiInfoRead)},
        {"curl_multi_poll", Find(handle, "curl_multi_poll", multiPoll)},
        {"curl_multi_wakeup", Find(handle, "curl_multi_wakeup", multiWakeup)},
        {"curl_multi_strerror", Find(handle, "curl_multi_strerror", multiStrerror)},
    };
    for (const auto& [name, ok] : found)
        if (!ok) return name;
    return {};
}

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static const Opened opened = [] {
        Opened result;
        void* handle = OpenFirst(result.error);
        if (!handle) return result;
        auto library = std::make_unique<CurlLibrary>();
        if (const std::string missing = library->Resolve(handle); !missing.empty()) {
            result.error = "libcurl has no " + missing;
            dlclose(handle);
            return result;
        }
        // Once per process, inside this thread-safe initialisation, so before any thread uses curl.
        if (library->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            result.error = "curl_global_init failed";
            return result;
        }
        result.error.clear();
        result.library = std::move(library);
        return result;
    }();
    error = opened.error;
    return opened.library.get();
}

}  // namespace engine
