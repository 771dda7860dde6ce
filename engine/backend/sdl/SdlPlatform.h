#pragma once

#include "engine/platform/Platform.h"

#include <string>
#include <utility>

struct _SDL_Haptic;

namespace engine {

/// The platform of a real device or desktop through SDL: links open in the system browser, rumble goes
/// to the first haptic device if there is one, frame pacing is the window backend's.
class SdlPlatform final : public Platform {
public:
    /// `languages`: the device's preferred languages, as SdlSystem::PreferredLanguages gives them (or
    /// a choice of the command line).
    SdlPlatform(std::string dataFolder, std::vector<std::string> languages);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string DataFolder() const override { return m_dataFolder; }
    std::vector<std::string> PreferredLanguages() const override;
    void OpenUrl(const std::string& url) override;
    void Rumble(float strength, int milliseconds) override;
    void RequestQuit() override { m_quitRequested = true; }
    bool QuitRequested() const override { return m_quitRequested; }
    void RequestWindowToFront() override { m_windowToFrontRequested = true; }
    bool TakeWindowToFrontRequest() override { return std::exchange(m_windowToFrontRequested, false); }
    void SetTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = framesPerSecond; }
    void SetVSync(int count) override { m_vSync = count; }

    int TargetFrameRate() const { return m_targetFrameRate; }
    int VSync() const { return m_vSync; }

private:
    std::string m_dataFolder;
    std::vector<std::string> m_languages;
    ::_SDL_Haptic* m_haptic = nullptr;
    int m_targetFrameRate = -1;
    int m_vSync = 1;
    bool m_quitRequested = false;
    bool m_windowToFrontRequested = false;
    bool m_hapticTried = false;
};

}  // namespace engine
