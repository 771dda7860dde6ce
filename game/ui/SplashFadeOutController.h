#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

/// The loading screen, the first scene: one frame after it appears it starts the background load of
/// the game scene and fills the progress bar with the load's progress until the engine switches the
/// game scene in. The logo is hidden until its picture has arrived, then fades in.
class SplashFadeOutController : public engine::Component {
public:
    /// The game scene's number among the scenes of the build.
    static constexpr int kGameScene = 1;
    /// The engine reports at most this much until the switch; the bar is full at it.
    static constexpr float kProgressAtSwitch = 0.9f;

    engine::Image* Logo = nullptr;  ///< shown only
    engine::Image* ProgressBar = nullptr;
    float CurrentProgress = 0.0f;  ///< kept for authoring; unused while the game runs
    /// How long the logo takes to fade in once its picture has arrived.
    static constexpr float kLogoFadeSeconds = 0.25f;

    void Start() override;
    /// The logo's picture is ready to draw: fades the logo in.
    void FadeInLogo();

private:
    engine::Sequence LoadGameScene();
};

}  // namespace game
