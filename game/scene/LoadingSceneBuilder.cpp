/*
 * Builds the loading scene in code and supplies the jobs that bring in its logo. Build creates the
 * backdrop, logo, progress bar, text line and SplashFadeOutController, hands the controller the
 * logo and the bar, registers the loading state and begins the scene last. LogoJobs needs no
 * builder: it lists the picture's jobs and ends with one that starts the fade through the
 * controller in the current scene.
 */
#include "game/scene/LoadingSceneBuilder.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextLocalization.h"
#include "game/scene/ClassWideState.h"
#include "game/ui/SplashFadeOutController.h"

namespace game {
namespace {

// The screen is drawn on the reference canvas (1080 x 1920): the logo in the upper half, the bar and
// its line below it. Fixed art, like the game's icon: nothing here is tuned.
constexpr engine::Color kBackdrop{18, 64, 112, 255};
constexpr engine::Color kBarTrack{8, 30, 56, 255};
constexpr engine::Color kBarFill{255, 200, 40, 255};
constexpr engine::Vec2 kBarSize{720.0f, 48.0f};
// Taken off each side of the track, so the full bar measures 720 - 16 = 704 by 48 - 16 = 32.
constexpr float kBarInset = 8.0f;
constexpr const char* kLoadingKey = "game_loading";

}  // namespace

void LoadingSceneBuilder::Build() {
    engine::Scene& scene = m_app.GetScene();
    // Comes before the first object is created, so that the reset can't undo anything the new
    // scene's objects set up.
    ClassWideState::ResetForNewScene();
    // Chooses the language when created, so the line below speaks it.
    scene.Create(LocalizationManager::kTypeName).Add<LocalizationManager>();
    engine::GameObject& backdrop = scene.Create("SplashBackground");
    backdrop.Add<engine::UIRect>().Stretch();
    backdrop.Add<engine::Image>().color = kBackdrop;
    engine::GameObject& logo = scene.Create("Logo");
    logo.Add<engine::UIRect>().Place({0.5f, 0.38f}, {}, {860.0f, 860.0f});
    auto& logoImage = logo.Add<engine::Image>();
    logoImage.sprite = kLogoImage;
    logoImage.raycastTarget = false;
    // Hidden until its picture has arrived: drawn before, it would be decoded within a frame.
    logoImage.color.a = 0;
    BuildProgressBar();
    engine::GameObject& line = scene.Create("LoadingText");
    line.Add<engine::UIRect>().Place({0.5f, 0.78f}, {}, {900.0f, 90.0f});
    auto& text = line.Add<engine::Text>();
    text.fontSize = 56.0f;
    text.bold = true;
    line.Add<TextLocalization>().SetKey(kLoadingKey);
    auto& controller = scene.Create("SplashFadeOutController").Add<SplashFadeOutController>();
    controller.Logo = &logoImage;
    // Found by name, so BuildProgressBar must have run by now and its object must keep the name
    // "ProgressBar".
    controller.ProgressBar = scene.Find("ProgressBar")->Get<engine::Image>();
    engine::SceneLoader& loader = m_app.Scenes();
    // Captures the application's loader rather than this builder or an object of the scene,
    // because the section is still read after the loading screen has gone.
    m_app.State().Add("loading", [&loader] {
        // Zero switches means the loading screen is still the one shown; from the first switch on,
        // the name is "Play".
        return nlohmann::json{{"progress", loader.Progress()},
                              {"scene", loader.Switches() > 0 ? "Play" : "Loading"}};
    });
    scene.Begin();
}

std::vector<engine::LoadJob> LoadingSceneBuilder::LogoJobs(engine::Application& app,
                                                           const PlaySceneAssets::ImageJob& imageJob) {
    std::vector<engine::LoadJob> jobs;
    if (imageJob) jobs = imageJob({kLogoImage});
    // The controller is looked up when the job runs, not when the list is made; if the scene has
    // none by then, the job does nothing. With an empty `imageJob` this is the only job in the
    // list.
    jobs.push_back({{}, [&app] {
                        if (auto* controller = app.GetScene().FindComponent<SplashFadeOutController>())
                            controller->FadeInLogo();
                    }});
    return jobs;
}

void LoadingSceneBuilder::BuildProgressBar() {
    engine::Scene& scene = m_app.GetScene();
    engine::GameObject& track = scene.Create("ProgressBarTrack");
    track.Add<engine::UIRect>().Place({0.5f, 0.72f}, {}, kBarSize);
    track.Add<engine::Image>().color = kBarTrack;
    engine::GameObject& bar = scene.Create("ProgressBar", &track);
    bar.Add<engine::UIRect>().Stretch(kBarInset);
    auto& fill = bar.Add<engine::Image>();
    fill.color = kBarFill;
    // The bar starts empty; Build hands this image to the controller as its ProgressBar.
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
}

}  // namespace game
