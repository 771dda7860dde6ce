#include "game/scene/PlaySceneBuilder.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/core/ProjectSettings.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextLocalization.h"
#include "game/run/CameraFollow.h"
#include "game/run/CheckCatch.h"
#include "game/run/DepthCounter.h"
#include "game/run/Frog.h"
#include "game/run/FrogSkeletonAnim.h"
#include "game/run/GameEvents.h"
#include "game/run/ParallaxControl.h"
#include "game/run/ParallaxEffect.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/run/SeaweedBoundsL.h"
#include "game/run/SeaweedBoundsRReverse.h"
#include "game/run/Swipe.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/run/WobboSkeletonAnim.h"
#include "game/scene/ClassWideState.h"
#include "game/scene/CollisionLayers.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/InterfaceState.h"
#include "game/scene/OfflineState.h"
#include "game/scene/PopulationBuilder.h"
#include "game/scene/PopulationState.h"
#include "game/scene/SettingsState.h"
#include "game/scene/StateDump.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckInternetConnection.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewardedControl.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIControl.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Sorting layers of the play field, back to front.
constexpr int kBackdropLayer = 0;
constexpr int kLineLayer = 20;
constexpr int kBoatLayer = 30;

// Asked at every showing, so the placeholder speaks the language chosen last.
sdk::SimulatedAdNetwork::Texts LocalizedAdTexts() {
    return {.title = LocalizationManager::GetTextByKey("game_ad_title"),
            .rewardedCopy = LocalizationManager::GetTextByKey("game_ad_video"),
            .interstitialCopy = LocalizationManager::GetTextByKey("game_ad_message"),
            .rewardIn = LocalizationManager::GetTextByKey("game_ad_reward_in"),
            .rewardEarned = LocalizationManager::GetTextByKey("game_ad_reward_earned"),
            .close = LocalizationManager::GetTextByKey("game_ad_close")};
}

}  // namespace

void PlaySceneBuilder::Build() {
    m_app.GetScene().GetTime().SetFixedDeltaTime(m_config.fixedStep);
    ClassWideState::ResetForNewScene();
    // The data manager comes first: its creation loads the records that every later component reads.
    BuildCore();
    BuildCamera();
    BuildBackdrop();
    // The registry and the upgrade tables before the population: the spawner registers as it is created
    // and the sections read the number of line levels.
    BuildRunServices();
    PopulationBuilder::Build(m_app.GetScene(), *m_registry, m_camera, m_config.population);
    PopulationState::Register(m_app.State());
    BuildAudio();
    BuildFisherman();
    BuildRod();
    BuildDressing();
    BuildHud();
    // The interface last: it draws above the play field, the windows above everything else.
    InterfaceBuilder interface(
        m_app.GetScene(), m_config,
        {m_scoreboard, m_upgrades, m_rod, m_hook, m_playButton, m_castButton, m_registry});
    interface.BuildHud();
    interface.BuildWindows();
    InterfaceState::Register(m_app.State(), *m_upgrades, *interface.SellDialog());
    StateDump::Register(m_app.State());
    OfflineState::Register(m_app.State(), *m_timeAndDate, *m_upgrades);
    SettingsState::Register(m_app.State(), m_app.GetScene());
    m_app.GetScene().Begin();
}

void PlaySceneBuilder::BuildCore() {
    engine::Scene& scene = m_app.GetScene();
    scene.Create("DataManager").Add<DataManagerScript>().DeleteData = m_config.deleteData;
    auto& settings = scene.Create("ProjectSettings").Add<ProjectSettings>();
    settings.vSyncCount = m_config.vSyncCount;
    settings.targetFrameRate = m_config.targetFrameRate;
    scene.Create("GameEvents").Add<GameEvents>();
    scene.Create("CheckInternetConnection").Add<CheckInternetConnection>().probeUrl =
        m_config.connectivity.probeUrl;
    m_app.State().Add("online", [] { return CheckInternetConnection::IsConnectionAvailable; });
    m_timeAndDate = &scene.Create("GetTimeAndDate").Add<GetTimeAndDate>();
    m_timeAndDate->timeUrl = ConstantsManager::TimeFromServer;
    // Chooses the language when created, before any text asks for one.
    scene.Create(LocalizationManager::kTypeName).Add<LocalizationManager>();
    BuildPlatformServices();
}

void PlaySceneBuilder::BuildPlatformServices() {
    engine::Scene& scene = m_app.GetScene();
    engine::GameObject& ads = scene.Create("AdNetwork");
    ads.SetPersistent(true);
    auto& network = ads.Add<sdk::SimulatedAdNetwork>();
    network.loadDelay = m_config.ads.loadDelay;
    network.fillRate = m_config.ads.fillRate;
    network.countdown = m_config.ads.countdown;
    network.online = [] { return CheckInternetConnection::IsConnectionAvailable; };
    network.texts = LocalizedAdTexts;
    m_app.State().Add("adNetwork", [&network] { return network.DumpState(); });
    scene.Create("RewardedControl").Add<RewardedControl>().network = &network;
    scene.Create("InterstitialControl").Add<InterstitialControl>().network = &network;
    scene.Create("AnalyticsManager").Add<AnalyticsManager>().analytics = m_services.analytics;
}

void PlaySceneBuilder::BuildCamera() {
    engine::GameObject& object = m_app.GetScene().Create("Main Camera");
    object.GetTransform().SetPosition(m_config.cameraPosition);
    m_camera = &object.Add<engine::Camera>();
    m_camera->orthographicSize = m_config.cameraSize;
    engine::Camera::SetMain(m_app.GetScene(), m_camera);
    // Measures the view when created, so it must come after the camera.
    GameControl::Offset = m_config.screenOffset;
    m_app.GetScene().Create("GameControl").Add<GameControl>();
}

engine::GameObject& PlaySceneBuilder::BuildBand(const char* name, const SceneConfig::Band& band, int order) {
    engine::GameObject& object = m_app.GetScene().Create(name);
    object.GetTransform().SetPosition({0.0f, (band.top + band.bottom) / 2.0f});
    auto& shape = object.Add<engine::ShapeRenderer>();
    // Wide enough for any window: the canvas is letterboxed, never wider than the view.
    shape.size = {4.0f * m_config.cameraSize, band.top - band.bottom};
    shape.color = band.color;
    shape.sortingLayer = kBackdropLayer;
    shape.sortingOrder = order;
    return object;
}

void PlaySceneBuilder::BuildBackdrop() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    BuildBand("Sky", m_config.sky, 0);
    // The water darkens band by band towards the bottom of the deepest section.
    const float bandHeight = dressing.waterDepth / static_cast<float>(std::max(1, dressing.waterBands));
    for (int band = 0; band < dressing.waterBands; ++band) {
        const float t = static_cast<float>(band) / static_cast<float>(std::max(1, dressing.waterBands - 1));
        const auto mix = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(static_cast<float>(a) +
                                             (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        const engine::Color top = dressing.waterTop;
        const engine::Color bottom = dressing.waterBottom;
        const SceneConfig::Band water{{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255},
                                      -bandHeight * static_cast<float>(band),
                                      -bandHeight * static_cast<float>(band + 1) - 0.01f};
        BuildBand("Water", water, 1);
    }
}

engine::GameObject& PlaySceneBuilder::BuildPicture(const char* name, const SceneConfig::Picture& picture,
                                                   int order, engine::GameObject* parent) {
    engine::GameObject& object = m_app.GetScene().Create(name, parent);
    object.GetTransform().SetLocalPosition(picture.position);
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.image = picture.image;
    sprite.size = picture.size;
    sprite.sortingLayer = kBackdropLayer;
    sprite.sortingOrder = order;
    return object;
}

void PlaySceneBuilder::BuildDressing() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    BuildPicture("SkyPicture", dressing.sky, 2);
    BuildPicture("Bottom", dressing.bottom, 4);
    // The parallax root follows the rod; its layers lag behind it once the rod is under water.
    engine::GameObject& root = m_app.GetScene().Create("Background");
    auto& parallax = root.Add<ParallaxControl>();
    parallax.Rod = m_rod;
    parallax.PointForStart = &root.GetTransform();
    BuildPicture("FarHills", dressing.hills, 3, &root).Add<ParallaxEffect>().ParallaxKoefBottom =
        dressing.hills.ParallaxKoefBottom;
    BuildPicture("UnderwaterLight", dressing.light, 5, &root).Add<ParallaxEffect>().ParallaxKoefBottom =
        dressing.light.ParallaxKoefBottom;
    BuildPicture("WaterSurface", dressing.surface, 6);
    BuildPicture("ShoreLeft", dressing.shoreLeft, 7);
    BuildPicture("ShoreRight", dressing.shoreRight, 7);
    BuildFrogs();
    BuildSeaweed();
    BuildBobber();
}

void PlaySceneBuilder::BuildFrogs() {
    const std::vector<SceneConfig::Placed>& frogs = m_config.dressing.frogs;
    for (std::size_t i = 0; i < frogs.size(); ++i) {
        engine::GameObject& object = m_app.GetScene().Create("Frog");
        object.GetTransform().SetPosition(frogs[i].position);
        object.GetTransform().SetLocalScale({frogs[i].scale, std::fabs(frogs[i].scale)});
        auto& skeleton = object.Add<engine::SkeletonAnimation>();
        skeleton.dataFile = frogs[i].dataFile;
        skeleton.sortingLayer = kBackdropLayer;
        skeleton.sortingOrder = 8;
        // Two frogs, two temperaments: one sits on a random timer, the other counts its own time.
        if (i % 2 == 0)
            object.Add<Frog>().skeletonAnimation = &skeleton;
        else
            object.Add<FrogSkeletonAnim>().skeletonAnimation = &skeleton;
    }
}

void PlaySceneBuilder::BuildSeaweed() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    if (dressing.seaweedImages.empty()) return;
    for (int i = 0; i < dressing.seaweedCount; ++i) {
        const bool left = i % 2 == 0;
        engine::GameObject& object = m_app.GetScene().Create("Seaweed");
        const float y = dressing.seaweedFirst - dressing.seaweedEvery * static_cast<float>(i) * 0.5f;
        object.GetTransform().SetPosition({0.0f, y});
        auto& sprite = object.Add<engine::SpriteRenderer>();
        sprite.image = dressing.seaweedImages[static_cast<std::size_t>(i) % dressing.seaweedImages.size()];
        sprite.size = dressing.seaweedSize;
        // Mirrored by the picture, not by a negative scale: the edge placement insets by the scaled
        // width, and a negative one would push the plant out of the view.
        sprite.flipX = !left;
        sprite.sortingLayer = kBackdropLayer;
        sprite.sortingOrder = 9;
        if (left)
            object.Add<SeaweedBoundsL>();
        else
            object.Add<SeaweedBoundsRReverse>();
    }
}

void PlaySceneBuilder::BuildBobber() {
    const SceneConfig::Placed& look = m_config.run.bobber;
    engine::GameObject& object = m_app.GetScene().Create("Bobber");
    object.GetTransform().SetPosition(look.position);
    object.GetTransform().SetLocalScale({look.scale, look.scale});
    m_bobber = &object.Add<engine::SkeletonAnimation>();
    m_bobber->dataFile = look.dataFile;
    m_bobber->sortingLayer = kBoatLayer;
    m_bobber->State().SetAnimation(0, "BobberIdle", true);
}

void PlaySceneBuilder::BuildRunServices() {
    engine::Scene& scene = m_app.GetScene();
    m_registry = &scene.Create("InterfaceRegistration").Add<TestInterfaceRegistration>();
    engine::GameObject& windows = scene.Create("UIControl");
    windows.SetPersistent(true);
    windows.Add<UIControl>().InterfaceRegistration = m_registry;
    // The balance before the upgrade lines: they take it when they are created.
    m_scoreboard = &scene.Create("Scoreboard").Add<ScoreboardControl>();
    m_upgrades = &scene.Create("UpgradeButtons").Add<UpgradeButtonsControl>();
    m_upgrades->analytics = m_services.analytics;
}

void PlaySceneBuilder::BuildAudio() {
    engine::GameObject& object = m_app.GetScene().Create("AudioManager");
    object.SetPersistent(true);
    auto& manager = object.Add<AudioManager>();
    manager.AudioFilesDatabase = m_config.run.sounds;
    manager.InterfaceRegistration = m_registry;
    for (int i = 0; i < m_config.run.audioChannels; ++i)
        manager.SoundSource.push_back(&object.Add<engine::AudioSource>());
    manager.MusicSource = &object.Add<engine::AudioSource>();
    manager.MusicSource->music = true;
}

void PlaySceneBuilder::BuildFisherman() {
    const SceneConfig::Placed& look = m_config.run.fisherman;
    engine::GameObject& object = m_app.GetScene().Create("Fisherman");
    object.GetTransform().SetPosition(look.position);
    object.GetTransform().SetLocalScale({look.scale, look.scale});
    auto& skeleton = object.Add<engine::SkeletonAnimation>();
    skeleton.dataFile = look.dataFile;
    skeleton.sortingLayer = kBoatLayer;
    object.Add<WobboSkeletonAnim>().skeletonAnimation = &skeleton;
}

void PlaySceneBuilder::BuildRod() {
    const SceneConfig::Run& config = m_config.run;
    engine::GameObject& object = m_app.GetScene().Create("Rod");
    auto& line = object.Add<engine::LineRenderer>();
    line.SetPosition(0, config.lineTop);
    line.SetPosition(1, config.lineBottom);
    line.width = config.lineWidth;
    line.color = config.lineColor;
    line.sortingLayer = kLineLayer;
    m_rod = &object.Add<RodScript>();
    m_rod->SpeedOfTheThrowDown = config.SpeedOfTheThrowDown;
    m_rod->SpeedOfTheDrift = config.SpeedOfTheDrift;
    m_rod->SpeedOfTheThrowUp = config.SpeedOfTheThrowUp;
    m_rod->RequiredDistanceTop = config.RequiredDistanceTop;
    m_rod->LengthOfTheLine = config.LengthOfTheLine;
    m_rod->TopPointSpeed = config.TopPointSpeed;
    m_rod->InterfaceRegistration = m_registry;
    m_rod->UpgradeButtonsControlScript = m_upgrades;
    auto& swipe = object.Add<Swipe>();
    swipe.SpeedTouch = config.SpeedTouch;
    BuildHook(object);
    swipe.hookTs = &m_hook->GetTransform();
    m_rod->CheckCatchScript = m_hook;
    m_camera->GetGameObject().Add<CameraFollow>().TargetObejct = &object.GetTransform();
}

void PlaySceneBuilder::BuildHook(engine::GameObject& rod) {
    const SceneConfig::Run& config = m_config.run;
    engine::GameObject& object = m_app.GetScene().Create("Hook", &rod);
    object.GetTransform().SetLocalPosition(config.hookPosition);
    auto& picture = object.Add<engine::SpriteRenderer>();
    picture.size = config.hookSize;
    picture.sortingLayer = kLineLayer;
    picture.sortingOrder = 1;
    // Fish feel the hook only through a body that can touch them; a kinematic one is moved by the rod.
    object.Add<engine::Rigidbody2D>().SetKinematic(true);
    auto& trigger = object.Add<engine::BoxCollider2D>();
    trigger.size = config.hookTrigger;
    trigger.isTrigger = true;
    trigger.categoryBits = CollisionLayers::kHook;
    trigger.maskBits = CollisionLayers::kFish;
    m_hook = &object.Add<CheckCatch>();
    m_hook->Hooks = config.hookPictures;
    m_hook->haptics = m_services.haptics;
    const SceneConfig::HookEffects& bubbles = config.hookEffects;
    m_hook->DownEffect = &BuildHookEffect(object, "DownEffect", 90.0f, bubbles.downColor);
    m_hook->UpEffect = &BuildHookEffect(object, "UpEffect", -90.0f, bubbles.upColor);
    m_hook->CommonEffect = &BuildHookEffect(object, "CommonEffect", 90.0f, bubbles.commonColor);
    m_hook->CommonEffect->rate = bubbles.commonRate;
    BuildSwipeTip(object);
    engine::GameObject& box = m_app.GetScene().Create("BoxForCaughtFish", &object);
    box.GetTransform().SetLocalPosition(config.boxOffset);
    m_hook->BoxForCaughtFish = &box.GetTransform();
}

void PlaySceneBuilder::BuildSwipeTip(engine::GameObject& hook) {
    // The tutorial's hint at the bottom of the first run: a hand swinging beside the hook, and a line
    // of text on the screen that shows and hides with it.
    engine::GameObject& tip = m_app.GetScene().Create("SwipeTip", &hook);
    tip.GetTransform().SetLocalPosition({0.0f, -0.6f});
    auto& hand = tip.Add<engine::SpriteRenderer>();
    hand.image = m_config.windows.pointerImage;
    hand.size = {0.8f, 0.8f};
    hand.sortingLayer = kLineLayer;
    hand.sortingOrder = 2;
    auto& clip = tip.Add<engine::ClipPlayer>();
    clip.clipFile = m_config.windows.tutorialClips;
    engine::GameObject& hint = m_app.GetScene().Create("SwipeTipHint", &tip);
    hint.Add<engine::UIRect>().Place({0.5f, 0.75f}, {}, {1000.0f, 100.0f});
    auto& text = hint.Add<engine::Text>();
    text.fontSize = m_config.windows.look.fontSize * 0.8f;
    text.bold = true;
    hint.Add<TextLocalization>().SetKey(m_config.texts.swipeTipKey);
    tip.SetActive(false);
    m_rod->CursorSpriteRend = &hand;
    m_rod->TutorialSwipe = &clip;
}

engine::ParticleEffect& PlaySceneBuilder::BuildHookEffect(engine::GameObject& hook, const char* name,
                                                          float direction, engine::Color color) {
    // Bubbles that trail the hook: up from it on the way down, behind it on the way up.
    engine::GameObject& object = m_app.GetScene().Create(name, &hook);
    const SceneConfig::HookEffects& bubbles = m_config.run.hookEffects;
    auto& effect = object.Add<engine::ParticleEffect>();
    effect.capacity = bubbles.capacity;
    effect.rate = bubbles.rate;
    effect.direction = direction;
    effect.spread = bubbles.spread;
    effect.emitRadius = bubbles.emitRadius;
    effect.lifetime = {bubbles.lifetime.x, bubbles.lifetime.y};
    effect.speed = {bubbles.speed.x, bubbles.speed.y};
    effect.startSize = bubbles.startSize;
    effect.endSize = bubbles.endSize;
    effect.startColor = color;
    effect.endColor = {color.r, color.g, color.b, 0};
    effect.sortingLayer = kLineLayer;
    return effect;
}

engine::GameObject& PlaySceneBuilder::BuildLabel(const char* name, const SceneConfig::TextLook& look) {
    engine::GameObject& object = m_app.GetScene().Create(name);
    object.Add<engine::UIRect>().Place(look.anchor, look.offset, look.size);
    auto& text = object.Add<engine::Text>();
    text.fontSize = look.fontSize;
    text.color = look.color;
    text.bold = true;
    return object;
}

void PlaySceneBuilder::BuildHud() {
    // Keeps the depth and the catch readable over bright water and the fish that swim behind them.
    const SceneConfig::Plate& plate = m_config.run.counterPlate;
    engine::GameObject& backing = m_app.GetScene().Create("CounterPlate");
    backing.Add<engine::UIRect>().Place(plate.anchor, plate.offset, plate.size);
    auto& picture = backing.Add<engine::Image>();
    picture.sprite = plate.image;
    picture.raycastTarget = false;
    engine::GameObject& depth = BuildLabel("DepthCounter", m_config.run.depthText);
    // The hook waits at the surface until the first cast; the plate is never empty.
    depth.Get<engine::Text>()->text.assign(1, '0');
    auto& counter = depth.Add<DepthCounter>();
    counter.TrackingObject = &m_rod->GetTransform();
    counter.UpgradeButtonsControlScript = m_upgrades;
    m_rod->CaughtFishCounter = BuildLabel("CaughtFishCounter", m_config.run.counterText).Get<engine::Text>();

    const SceneConfig::ButtonLook& look = m_config.castButton;
    engine::GameObject& button = m_app.GetScene().Create("CastButton");
    button.Add<engine::UIRect>().Place(look.anchor, look.offset, look.size);
    auto& face = button.Add<engine::Image>();
    face.sprite = look.image;
    face.color = look.color;
    auto& control = button.Add<engine::Button>();
    control.pressedSprite = look.pressedImage;
    control.disabledSprite = look.disabledImage;
    // Usable only once the cast button's one-second wait after start is over.
    control.SetEnabled(false);
    TestInterfaceRegistration* registry = m_registry;
    control.AddListener([registry] { registry->NotifyStartCatching(); });
    StateDump::RegisterRun(m_app.State(), *m_rod, *m_hook, counter, control);
    auto& play = button.Add<PlayButton>();
    m_playButton = &play;
    play.bobber = m_bobber;
    play.InterfaceRegistration = m_registry;
    play.UpgradeButtons = m_upgrades;
    engine::GameObject& label = m_app.GetScene().Create("CastButtonLabel", &button);
    label.Add<engine::UIRect>().Stretch(24.0f);
    auto& text = label.Add<engine::Text>();
    text.color = look.labelColor;
    text.fontSize = look.fontSize;
    text.bold = true;
    label.Add<TextLocalization>().SetKey(m_config.texts.castKey);
    m_castButton = &control;
}

}  // namespace game
