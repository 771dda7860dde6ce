/*
 * Opens a library with dlopen and looks its functions up with dlsym, keeping any failure as text.
 * A non-empty m_error also marks the library unusable, so after one missing symbol later lookups
 * return null at once.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> sonames) {
    std::string reasons;
    for (const char* soname : sonames) {
        // Local, so that its symbols never stand in for those of a library the game links.
        m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (m_handle != nullptr) {
            // Reasons gathered from earlier names are dropped here, since any text in m_error
            // would make Usable false.
            m_soname = soname;
            return;
        }
        const char* reason = dlerror();
        reasons += std::string(reasons.empty() ? "" : "; ") + (reason ? reason : soname);
    }
    m_error = reasons.empty() ? std::string("no library named") : reasons;
}

void* SharedLibrary::Symbol(const char* name) {
    if (!Usable()) return nullptr;
    void* symbol = dlsym(m_handle, name);
    if (symbol == nullptr) m_error = m_soname + " has no " + name;
    return symbol;
}

void SharedLibrary::Close() {
    if (m_handle != nullptr) dlclose(m_handle);
    m_handle = nullptr;
    if (m_error.empty()) m_error = m_soname + " was closed";
}

}  // namespace engine
