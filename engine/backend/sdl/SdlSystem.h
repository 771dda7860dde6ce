#pragma once

#include <string>
#include <vector>

namespace engine {

/// Device facts read through SDL that need no window: the private data folder and the preferred
/// languages. Both work without initialising the SDL video subsystem.
class SdlSystem {
public:
    /// SDL's per-user folder for the game, with a trailing separator; empty when SDL cannot tell.
    static std::string PrefPath(const std::string& organisation, const std::string& application);
    /// "ru", "en-GB"...; empty when the system says nothing (SDL returns none with LANG=C).
    static std::vector<std::string> PreferredLanguages();
};

}  // namespace engine
