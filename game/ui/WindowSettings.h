#pragma once

#include "game/run/IStartCatchingListener.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Button;
}

namespace game {

class TestInterfaceRegistration;
class WindowLanguage;

/// The settings panel, "Settings", on the home screen's settings button: the button opens it, and
/// stops reacting from the start of a cast until the sell dialog closes (which calls EndCatching).
/// Closing the panel also closes the language window opened from it.
class WindowSettings : public UIWindow, public IStartCatсhingListener {
public:
    static constexpr const char* kId = "Settings";
    static constexpr const char* kBackEntry = "OpenSettings";

    static inline WindowSettings* Instance = nullptr;

    WindowLanguage* windowLanguage = nullptr;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    /// The settings button on the window's own object, found before the first frame.
    engine::Button* currentButton = nullptr;

    WindowSettings();

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void OpenSettings();
    void CloseSettings();
    void StartCatching() override;
    void EndCatching();
};

}  // namespace game
