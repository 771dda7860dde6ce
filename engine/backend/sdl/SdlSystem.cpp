#include "engine/backend/sdl/SdlSystem.h"

#include <SDL.h>

namespace engine {

std::string SdlSystem::PrefPath(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) return {};
    std::string result = path;
    SDL_free(path);
    return result;
}

std::vector<std::string> SdlSystem::PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string code = locale->language;
        if (locale->country) code += std::string("-") + locale->country;
        languages.push_back(std::move(code));
    }
    SDL_free(locales);
    return languages;
}

}  // namespace engine
