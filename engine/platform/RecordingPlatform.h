#pragma once

#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace engine {

/// A platform without a device: it keeps the requests it gets (links opened, rumbles, quit) so that
/// headless runs and tests can check them.
class RecordingPlatform : public Platform {
public:
    RecordingPlatform(std::string dataFolder, std::vector<std::string> languages);

    std::string DataFolder() const override { return m_dataFolder; }
    std::vector<std::string> PreferredLanguages() const override { return m_languages; }
    void OpenUrl(const std::string& url) override { m_openedUrls.push_back(url); }
    void Rumble(float strength, int milliseconds) override;
    void RequestQuit() override { m_quitRequested = true; }
    bool QuitRequested() const override { return m_quitRequested; }
    void RequestWindowToFront() override { ++m_windowToFrontRequests; }
    bool TakeWindowToFrontRequest() override { return false; }
    void SetTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = framesPerSecond; }
    void SetVSync(int count) override { m_vSync = count; }

    void SetPreferredLanguages(std::vector<std::string> languages) { m_languages = std::move(languages); }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }
    int RumbleCount() const { return m_rumbleCount; }
    int LastRumbleMilliseconds() const { return m_lastRumbleMilliseconds; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    /// How often the window was asked to come to the front (there is none to bring).
    int WindowToFrontRequests() const { return m_windowToFrontRequests; }
    int VSync() const { return m_vSync; }

private:
    std::string m_dataFolder;
    std::vector<std::string> m_languages;
    std::vector<std::string> m_openedUrls;
    int m_rumbleCount = 0;
    int m_lastRumbleMilliseconds = 0;
    int m_targetFrameRate = -1;
    int m_vSync = 0;
    int m_windowToFrontRequests = 0;
    bool m_quitRequested = false;
};

}  // namespace engine
