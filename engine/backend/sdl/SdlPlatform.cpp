/*
 * Serves the platform requests that need SDL: web links go to the system, and rumble plays on a
 * haptic device opened at the first request and closed with the object. Failures to open a link
 * are logged; a missing haptic device leaves rumble silent.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include "engine/backend/sdl/SdlSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

SdlPlatform::SdlPlatform(std::string dataFolder, std::vector<std::string> languages)
    : m_dataFolder(std::move(dataFolder)), m_languages(std::move(languages)) {
    // An empty folder stays empty; with a slash added it would name the root.
    if (!m_dataFolder.empty() && m_dataFolder.back() != '/') m_dataFolder += '/';
}

SdlPlatform::~SdlPlatform() {
    if (m_haptic) SDL_HapticClose(m_haptic);
}

std::vector<std::string> SdlPlatform::PreferredLanguages() const {
    return m_languages;
}

void SdlPlatform::OpenUrl(const std::string& url) {
    // Only web links: a link comes from configuration, and a file or custom scheme must not run things.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("not opening '" + url + "': only web links are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("cannot open link: ") + SDL_GetError());
}

void SdlPlatform::Rumble(float strength, int milliseconds) {
    // Tried once per object: after a failure m_haptic stays null and later calls do nothing.
    if (!m_hapticTried) {
        m_hapticTried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            m_haptic = SDL_HapticOpen(0);
            if (m_haptic && SDL_HapticRumbleInit(m_haptic) != 0) {
                SDL_HapticClose(m_haptic);
                m_haptic = nullptr;
            }
        }
    }
    if (m_haptic) SDL_HapticRumblePlay(m_haptic, strength, static_cast<Uint32>(milliseconds));
}

}  // namespace engine
