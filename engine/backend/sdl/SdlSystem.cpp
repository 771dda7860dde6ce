/*
 * Asks SDL for folders and languages and returns copies the caller owns, empty when SDL gives
 * null.
 */
#include "engine/backend/sdl/SdlSystem.h"

#include <SDL.h>

namespace engine {
namespace {

// Copies a string SDL allocated for the caller and frees it.
std::string Adopt(char* text) {
    if (!text) return {};
    std::string result = text;
    SDL_free(text);
    return result;
}

}  // namespace

std::string SdlSystem::PrefPath(const std::string& organisation, const std::string& application) {
    return Adopt(SDL_GetPrefPath(organisation.c_str(), application.c_str()));
}

std::string SdlSystem::BasePath() {
    return Adopt(SDL_GetBasePath());
}

std::vector<std::string> SdlSystem::PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    // The array ends with an entry whose language is null.
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string code = locale->language;
        // The country may be null: "en" with "US" gives "en-US", without one "en".
        if (locale->country) code += std::string("-") + locale->country;
        languages.push_back(std::move(code));
    }
    // One call frees the entries and their strings, which were copied above.
    SDL_free(locales);
    return languages;
}

}  // namespace engine
