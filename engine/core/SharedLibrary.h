#pragma once

#include <initializer_list>
#include <memory>
#include <string>

namespace engine {

/// A shared library opened at run time, when the game first needs it, rather than loaded with the
/// executable: for libraries that bring many of their own which the start of the game does not need,
/// and without which the game still plays. Its functions are found by name. Once they are in use the
/// library stays loaded for the rest of the process, so the destructor does not unload it.
class SharedLibrary {
public:
    /// A set of functions of one library, or null with the reason.
    template <typename Functions>
    struct Loaded {
        std::unique_ptr<Functions> functions;
        std::string error;
    };

    /// Opens the first of `sonames` that loads and fills a `Functions` with its `Resolve(SharedLibrary&)`,
    /// which calls `Find` for each of its functions; unloads the library again when any is missing.
    template <typename Functions>
    static Loaded<Functions> Load(std::initializer_list<const char*> sonames) {
        SharedLibrary library(sonames);
        Loaded<Functions> loaded{std::make_unique<Functions>(), {}};
        if (loaded.functions->Resolve(library)) return loaded;
        loaded.error = library.Error();
        loaded.functions.reset();
        library.Close();
        return loaded;
    }

    /// Opens the first of `sonames` that loads; otherwise `Error()` says why each one did not.
    explicit SharedLibrary(std::initializer_list<const char*> sonames);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Sets `function` to the library's function `name`, or to null; the first name missing makes the
    /// library unusable and is named by `Error()`.
    template <typename Function>
    void Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
    }

    /// True while the library is open and has every function asked for so far.
    bool Usable() const { return m_handle != nullptr && m_error.empty(); }
    /// Why the library is not usable; empty when it is.
    const std::string& Error() const { return m_error; }
    /// Unloads a library that turned out unusable, before any of its functions ran.
    void Close();

private:
    void* Symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_soname;
    std::string m_error;
};

}  // namespace engine
