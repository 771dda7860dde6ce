#pragma once

#include "engine/core/Component.h"
#include "game/run/IEndCatchingListener.h"
#include "game/run/IStartCatchingListener.h"

#include <string>

namespace engine {
class Button;
class ClipPlayer;
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class GameDataScript;
class TestInterfaceRegistration;
class UpgradeButtonsControl;

/// The cast button. Usable one second after start and whenever no upgrade button is animating;
/// locked from the cast until the sell dialog closes. Its press is bound to the registry's
/// NotifyStartCatching by the scene.
class PlayButton : public engine::Component, public IStartCatсhingListener, public IEndCatchingListener {
public:
    GameDataScript* gameData = nullptr;
    engine::Button* currentButton = nullptr;
    UpgradeButtonsControl* UpgradeButtons = nullptr;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    engine::ClipPlayer* CursorTipAnim = nullptr;
    engine::Image* CursorTip = nullptr;
    engine::SkeletonAnimation* bobber = nullptr;
    std::string BobberTap = "BobberTap";
    std::string BobberIdle = "BobberIdle";

    static inline int NumberOfThrow = 0;
    static inline bool TapToPlay = false;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void StartCatching() override;
    void EndCatching() override;

private:
    engine::Sequence EnableAfterDelay();
    bool UpgradeAnimationPlaying() const;
};

}  // namespace game
