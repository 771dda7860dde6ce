#pragma once

#include <string>
#include <vector>

namespace engine {

/// Device facts read through SDL that need no window: the private data folder, the executable's folder
/// and the preferred languages. They work without initialising the SDL video subsystem.
class SdlSystem {
public:
    /// SDL's per-user folder for the game, with a trailing separator; empty when SDL cannot tell.
    static std::string PrefPath(const std::string& organisation, const std::string& application);
    /// The folder of the running executable, with a trailing separator; empty when SDL cannot tell.
    static std::string BasePath();
    /// "ru", "en-GB"...; empty when the system says nothing (SDL returns none with LANG=C).
    static std::vector<std::string> PreferredLanguages();
};

}  // namespace engine
