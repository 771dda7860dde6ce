/*
 * Assembles the play scene object by object from the scene configuration and links its components
 * to one another. The constructor loads the interface look and prepares the parts and HUD
 * builders; Build then runs the area methods in a fixed order. Areas leave pointers such as the
 * registry, the rod and the hook in members, and later areas link to them, so a step moved ahead
 * of its source would pass on a null pointer. Along the way the state entries are registered with
 * the application, and the scene begins only when everything is in place.
 */
#include "game/scene/PlaySceneBuilder.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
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
#include "game/collection/NewFishPopUpControl.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/core/ProjectSettings.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/GetTimeAndDate.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextLocalization.h"
#include "game/rewards/AchievementManager.h"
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
#include "game/scene/AchievementState.h"
#include "game/scene/ClassWideState.h"
#include "game/scene/CollisionLayers.h"
#include "game/scene/DailyState.h"
#include "game/scene/HudBuilder.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/InterfaceState.h"
#include "game/scene/MuseumBuilder.h"
#include "game/scene/MuseumState.h"
#include "game/scene/OfflineState.h"
#include "game/scene/PopulationBuilder.h"
#include "game/scene/PopulationState.h"
#include "game/scene/SettingsState.h"
#include "game/scene/StateDump.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckInternetConnection.h"
#include "game/services/InterstitialControl.h"
#include "game/services/PushNotifications.h"
#include "game/services/RewardedControl.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIControl.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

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

// Members are initialised in the order the header declares them: m_look and m_wiring exist before
// m_parts, and m_parts before m_hud dereferences it. Reordering the declarations would break that.
// The configuration is kept by reference, so it has to outlive the builder.
PlaySceneBuilder::PlaySceneBuilder(engine::Application& app, const SceneConfig& config,
                                   PlatformServices services)
    : m_app(app),
      m_config(config),
      m_services(services),
      m_look(InterfaceLook::Load(app.GetResources())),
      m_parts(std::make_unique<InterfaceParts>(app.GetScene(), app.GetResources(), m_look, m_wiring)),
      m_hud(std::make_unique<HudBuilder>(*m_parts)) {}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs their full definitions.
PlaySceneBuilder::~PlaySceneBuilder() = default;

void PlaySceneBuilder::Build() {
    m_app.GetScene().GetTime().SetFixedDeltaTime(m_config.fixedStep);
    // Runs before any object exists, so the reset cannot undo statics written later in the build,
    // such as GameControl::Offset.
    ClassWideState::ResetForNewScene();
    // The data manager comes first: its creation loads the records that every later component reads.
    BuildCore();
    // Sets m_camera, which the population takes as an argument and to whose object BuildRod adds
    // CameraFollow.
    BuildCamera();
    BuildBackdrop();
    // The registry and the upgrade tables before the population: the spawner registers as it is created
    // and the sections read the number of line levels.
    BuildRunServices();
    // Dereferences m_registry, which BuildRunServices has just set. Of the result only the spawner
    // is kept, for the museum.
    m_spawner =
        PopulationBuilder::Build(m_app.GetScene(), *m_registry, m_camera, m_config.population).spawner;
    PopulationState::Register(m_app.State());
    BuildAudio();
    BuildFisherman();
    // Needs the registry, the upgrades and the camera. It comes before BuildDressing, whose
    // parallax follows m_rod, and before BuildHud, which dereferences both m_rod and m_hook.
    BuildRod();
    BuildDressing();
    BuildHud();
    // The interface last: it draws above the play field, the windows above everything else.
    m_hud->BuildInterface({m_scoreboard, m_upgrades, m_rod, m_hook, m_playButton, m_castButton});
    // The returned windows feed the steps below: the new-fish pop-up goes to the museum, the sell
    // dialog and the daily gift to their state registrations.
    const InterfaceBuilder::Built windows = InterfaceBuilder::BuildWindows(
        *m_parts, {{m_hook, m_upgrades, m_castButton, m_hud->UpgradeTip(), m_config.run.fisherman.dataFile},
                   m_playButton,
                   m_registry});
    BuildMuseum(windows.newFishPopup);
    InterfaceState::Register(m_app.State(), *m_upgrades, windows.sellDialog);
    DailyState::Register(m_app.State(), windows.dailyGift);
    StateDump::Register(m_app.State());
    OfflineState::Register(m_app.State(), *m_timeAndDate, *m_upgrades);
    SettingsState::Register(m_app.State(), m_app.GetScene());
    // Comes after the last link and setting, so that no component awakes with a reference still
    // missing.
    m_app.GetScene().Begin();
}

// Reads the data file from the pop-up's SkeletonGraphic at once, so that reference must already be
// set when this is called. The spawner, registry, hook and upgrades also have to exist, which is
// why the museum is built near the end.
void PlaySceneBuilder::BuildMuseum(NewFishPopUpControl& newFishPopup) {
    const MuseumBuilder::Layout layout =
        InterfaceLayout::ReadWindow<MuseumBuilder::Layout>(&m_app.GetResources(), "WindowMuseum");
    // The tiles show the species in the pop-up's own picture.
    MuseumBuilder builder(
        m_app.GetScene(), m_parts->Kit(), layout,
        {m_registry, m_hook, &newFishPopup, m_spawner, m_upgrades, newFishPopup.SkeletonGraphic->dataFile});
    MuseumState::Register(m_app.State(), builder.Build());
}

// Settings are assigned after Add throughout the builder. That is early enough because components
// awake only when Build begins the scene, so each one finds its values in place. The order of the
// Create calls here still matters, as it becomes the order of awakening.
void PlaySceneBuilder::BuildCore() {
    engine::Scene& scene = m_app.GetScene();
    scene.Create("DataManager").Add<DataManagerScript>().DeleteData = m_config.deleteData;
    m_app.State().Add("achievements", AchievementState::Dump);
    scene.Create("AchievementManager").Add<AchievementManager>();
    auto& settings = scene.Create("ProjectSettings").Add<ProjectSettings>();
    settings.vSyncCount = m_config.vSyncCount;
    settings.targetFrameRate = m_config.targetFrameRate;
    scene.Create("GameEvents").Add<GameEvents>();
    scene.Create("CheckInternetConnection").Add<CheckInternetConnection>().probeUrl =
        m_config.connectivity.probeUrl;
    // Reads the static each time the entry is evaluated, so a dump shows the connection of that
    // moment and not the one at build time.
    m_app.State().Add("online", [] { return CheckInternetConnection::IsConnectionAvailable; });
    // Kept in a member because OfflineState::Register needs it at the end of Build.
    m_timeAndDate = &scene.Create("GetTimeAndDate").Add<GetTimeAndDate>();
    m_timeAndDate->timeUrl = ConstantsManager::TimeFromServer;
    // Chooses the language when created, before any text asks for one.
    scene.Create(LocalizationManager::kTypeName).Add<LocalizationManager>();
    BuildPlatformServices();
}

// One ad network serves both the rewarded and the interstitial control, so it is created first and
// both are linked to the same instance. The analytics and notification pointers are handed on
// without a check and may be null, so the components that receive them have to cope with an absent
// service.
void PlaySceneBuilder::BuildPlatformServices() {
    engine::Scene& scene = m_app.GetScene();
    engine::GameObject& ads = scene.Create("AdNetwork");
    ads.SetPersistent(true);
    auto& network = ads.Add<sdk::SimulatedAdNetwork>();
    network.loadDelay = m_config.ads.loadDelay;
    network.fillRate = m_config.ads.fillRate;
    network.countdown = m_config.ads.countdown;
    // Given as a function so that the connection is looked up when the network asks, since it may
    // change during play.
    network.online = [] { return CheckInternetConnection::IsConnectionAvailable; };
    network.texts = LocalizedAdTexts;
    // Captures the component by reference, so the entry may be evaluated only while the ad network
    // object lives.
    m_app.State().Add("adNetwork", [&network] { return network.DumpState(); });
    // Link fills the field given first with the pointer given second; the text labels the
    // reference in Type.field form. Keep the label in step when a field is renamed, since the
    // compiler does not check it.
    m_wiring.Link(scene.Create("RewardedControl").Add<RewardedControl>().network, &network,
                  "RewardedControl.network");
    m_wiring.Link(scene.Create("InterstitialControl").Add<InterstitialControl>().network, &network,
                  "InterstitialControl.network");
    scene.Create("AnalyticsManager").Add<AnalyticsManager>().analytics = m_services.analytics;
    auto& reminder = scene.Create("PushNotifications").Add<PushNotifications>();
    reminder.notifications = m_services.notifications;
    reminder.ChannelId = m_config.reminder.channelId;
    reminder.ChannelTitle = m_config.reminder.channelTitle;
    reminder.ChannelDescription = m_config.reminder.channelDescription;
    reminder.ChannelPushImportance = m_config.reminder.importance;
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

// Builds a rectangle centred on x = 0 and placed by its middle: a band with top 2 and bottom -6
// sits at y = -2 and is 8 high. The top has to lie above the bottom, or the height turns negative.
engine::GameObject& PlaySceneBuilder::BuildBand(const char* name, const SceneConfig::Band& band) {
    engine::GameObject& object = m_app.GetScene().Create(name);
    object.GetTransform().SetPosition({0.0f, (band.top + band.bottom) / 2.0f});
    auto& shape = object.Add<engine::ShapeRenderer>();
    shape.size = {m_config.bandWidth, band.top - band.bottom};
    shape.color = band.color;
    shape.sortingLayer = m_config.layers.backdrop;
    shape.sortingOrder = band.order;
    return object;
}

void PlaySceneBuilder::BuildBackdrop() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    BuildBand("Sky", m_config.sky);
    // The water darkens band by band towards the bottom of the deepest section.
    const float bandHeight = dressing.waterDepth / static_cast<float>(std::max(1, dressing.waterBands));
    for (int band = 0; band < dressing.waterBands; ++band) {
        // Runs from 0 on the first band to 1 on the last, so five bands give 0, 0.25, 0.5, 0.75
        // and 1. A single band divides by 1 instead of 0 and keeps the top colour.
        const float t = static_cast<float>(band) / static_cast<float>(std::max(1, dressing.waterBands - 1));
        // Blends one colour channel in float, because the difference may be negative and t is a
        // fraction, then cuts the result back to a byte: from 200 to 100 at t = 0.25 gives 175.
        const auto mix = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(static_cast<float>(a) +
                                             (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        const engine::Color top = dressing.waterTop;
        const engine::Color bottom = dressing.waterBottom;
        // Each band starts one band height below the previous one but reaches waterOverlap further
        // down, so neighbours overlap and leave no gap at the seam. With a height of 20 and an
        // overlap of 1, the first covers 0 to -21 and the second -20 to -41.
        const SceneConfig::Band water{{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255},
                                      -bandHeight * static_cast<float>(band),
                                      -bandHeight * static_cast<float>(band + 1) - dressing.waterOverlap,
                                      dressing.waterOrder};
        BuildBand("Water", water);
    }
}

// The configured position is local: it counts from the parent when one is given, and from the
// scene's origin otherwise. The sorting layer is always the backdrop, so pictures are ranked
// against each other by their order alone.
engine::GameObject& PlaySceneBuilder::BuildPicture(const char* name, const SceneConfig::Picture& picture,
                                                   engine::GameObject* parent) {
    engine::GameObject& object = m_app.GetScene().Create(name, parent);
    object.GetTransform().SetLocalPosition(picture.position);
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.image = picture.image;
    sprite.size = picture.size;
    sprite.sortingLayer = m_config.layers.backdrop;
    sprite.sortingOrder = picture.order;
    return object;
}

// Must follow BuildRod, since the parallax links m_rod, and must precede BuildHud, since
// BuildBobber sets the m_bobber that the play button links.
void PlaySceneBuilder::BuildDressing() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    BuildPicture("SkyPicture", dressing.sky);
    BuildPicture("Bottom", dressing.bottom);
    // The parallax root follows the rod; its layers lag behind it once the rod is under water.
    engine::GameObject& root = m_app.GetScene().Create("Background");
    auto& parallax = root.Add<ParallaxControl>();
    m_wiring.Link(parallax.Rod, m_rod, "ParallaxControl.Rod");
    // The root's own transform serves as the start point, so no separate marker object is needed.
    m_wiring.Link(parallax.PointForStart, &root.GetTransform(), "ParallaxControl.PointForStart");
    // Only the hills and the light are children of the root and carry a ParallaxEffect, each with
    // its own coefficient. The other pictures stand directly in the scene and are not moved by the
    // root.
    BuildPicture("FarHills", dressing.hills, &root).Add<ParallaxEffect>().ParallaxKoefBottom =
        dressing.hills.ParallaxKoefBottom;
    BuildPicture("UnderwaterLight", dressing.light, &root).Add<ParallaxEffect>().ParallaxKoefBottom =
        dressing.light.ParallaxKoefBottom;
    BuildPicture("WaterSurface", dressing.surface);
    BuildPicture("ShoreLeft", dressing.shoreLeft);
    BuildPicture("ShoreRight", dressing.shoreRight);
    BuildFrogs();
    BuildSeaweed();
    BuildBobber();
}

void PlaySceneBuilder::BuildFrogs() {
    const std::vector<SceneConfig::Placed>& frogs = m_config.dressing.frogs;
    for (std::size_t i = 0; i < frogs.size(); ++i) {
        engine::GameObject& object = m_app.GetScene().Create("Frog");
        object.GetTransform().SetPosition(frogs[i].position);
        // A negative scale mirrors the frog sideways without turning it upside down: -0.5 gives x
        // = -0.5 and y = 0.5.
        object.GetTransform().SetLocalScale({frogs[i].scale, std::fabs(frogs[i].scale)});
        auto& skeleton = object.Add<engine::SkeletonAnimation>();
        skeleton.dataFile = frogs[i].dataFile;
        skeleton.sortingLayer = m_config.layers.backdrop;
        skeleton.sortingOrder = frogs[i].order;
        // Two frogs, two temperaments: one sits on a random timer, the other counts its own time.
        if (i % 2 == 0)
            m_wiring.Link(object.Add<Frog>().skeletonAnimation, &skeleton, "Frog.skeletonAnimation");
        else
            m_wiring.Link(object.Add<FrogSkeletonAnim>().skeletonAnimation, &skeleton,
                          "FrogSkeletonAnim.skeletonAnimation");
    }
}

void PlaySceneBuilder::BuildSeaweed() {
    const SceneConfig::Dressing& dressing = m_config.dressing;
    // Without pictures there is nothing to show, and the modulo below would divide by zero.
    if (dressing.seaweedImages.empty()) return;
    for (int i = 0; i < dressing.seaweedCount; ++i) {
        // Sides alternate with the index: even plants go left, odd ones right.
        const bool left = i % 2 == 0;
        engine::GameObject& object = m_app.GetScene().Create("Seaweed");
        // Each plant sits one spacing below the previous one: with a first height of -3 and a
        // spacing of 2, the plants are at -3 on the left, -5 on the right and -7 on the left
        // again.
        const float y = dressing.seaweedFirst - dressing.seaweedSpacing * static_cast<float>(i);
        object.GetTransform().SetPosition({0.0f, y});
        auto& sprite = object.Add<engine::SpriteRenderer>();
        // Pictures are taken in turn, so three pictures and five plants use 0, 1, 2, 0, 1. As the
        // sides alternate by the same index, an even number of pictures ties each picture to one
        // side; an odd number shows it on both.
        sprite.image = dressing.seaweedImages[static_cast<std::size_t>(i) % dressing.seaweedImages.size()];
        sprite.size = dressing.seaweedSize;
        // Mirrored by the picture, not by a negative scale: the edge placement insets by the scaled
        // width, and a negative one would push the plant out of the view.
        sprite.flipX = !left;
        sprite.sortingLayer = m_config.layers.backdrop;
        sprite.sortingOrder = dressing.seaweedOrder;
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
    // Kept for BuildHud, which links it to the play button.
    m_bobber = &object.Add<engine::SkeletonAnimation>();
    m_bobber->dataFile = look.dataFile;
    m_bobber->sortingLayer = m_config.layers.boat;
    m_bobber->sortingOrder = look.order;
    m_bobber->State().SetAnimation(0, m_config.run.bobberAnimation, true);
}

// Sets the registry, the scoreboard and the upgrades that nearly every later area links to. The
// pointers stay in members because the areas are separate methods and share nothing else.
void PlaySceneBuilder::BuildRunServices() {
    engine::Scene& scene = m_app.GetScene();
    // Created first because UIControl below links to it, as do the audio manager, the rod and the
    // play button later on.
    m_registry = &scene.Create("InterfaceRegistration").Add<TestInterfaceRegistration>();
    engine::GameObject& windows = scene.Create("UIControl");
    windows.SetPersistent(true);
    m_wiring.Link(windows.Add<UIControl>().InterfaceRegistration, m_registry,
                  "UIControl.InterfaceRegistration");
    // The balance before the upgrade lines: they take it when they are created.
    m_scoreboard = &scene.Create("Scoreboard").Add<ScoreboardControl>();
    m_upgrades = &scene.Create("UpgradeButtons").Add<UpgradeButtonsControl>();
    // May be null when the platform offers no analytics.
    m_upgrades->analytics = m_services.analytics;
}

void PlaySceneBuilder::BuildAudio() {
    engine::GameObject& object = m_app.GetScene().Create("AudioManager");
    object.SetPersistent(true);
    auto& manager = object.Add<AudioManager>();
    manager.AudioFilesDatabase = m_config.run.sounds;
    m_wiring.Link(manager.InterfaceRegistration, m_registry, "AudioManager.InterfaceRegistration");
    // Each channel is a separate AudioSource on the same object, and the music gets one more: four
    // channels make five sources. A count of zero leaves SoundSource empty and still creates the
    // music source.
    for (int i = 0; i < m_config.run.audioChannels; ++i)
        manager.SoundSource.push_back(&object.Add<engine::AudioSource>());
    m_wiring.Link(manager.MusicSource, &object.Add<engine::AudioSource>(), "AudioManager.MusicSource");
    // Goes through the field that Link has just filled, so it has to stay below the link. Only
    // this source is marked as music; the ones in SoundSource keep their default.
    manager.MusicSource->music = true;
}

void PlaySceneBuilder::BuildFisherman() {
    const SceneConfig::Placed& look = m_config.run.fisherman;
    engine::GameObject& object = m_app.GetScene().Create("Fisherman");
    object.GetTransform().SetPosition(look.position);
    object.GetTransform().SetLocalScale({look.scale, look.scale});
    auto& skeleton = object.Add<engine::SkeletonAnimation>();
    // Build passes the same data file to the windows, so a change in the configuration reaches
    // both the boat and the interface.
    skeleton.dataFile = look.dataFile;
    skeleton.sortingLayer = m_config.layers.boat;
    skeleton.sortingOrder = look.order;
    m_wiring.Link(object.Add<WobboSkeletonAnim>().skeletonAnimation, &skeleton,
                  "WobboSkeletonAnim.skeletonAnimation");
}

// Puts the line, RodScript and Swipe on one object and hangs the hook below it. The links that
// point at the hook wait until BuildHook has returned, while those to the registry and the
// upgrades can be set at once because BuildRunServices ran earlier.
void PlaySceneBuilder::BuildRod() {
    const SceneConfig::Run& config = m_config.run;
    engine::GameObject& object = m_app.GetScene().Create("Rod");
    auto& line = object.Add<engine::LineRenderer>();
    line.SetPosition(0, config.lineTop);
    line.SetPosition(1, config.lineBottom);
    line.width = config.lineWidth;
    line.color = config.lineColor;
    line.sortingLayer = m_config.layers.line;
    m_rod = &object.Add<RodScript>();
    m_rod->SpeedOfTheThrowDown = config.SpeedOfTheThrowDown;
    m_rod->SpeedOfTheDrift = config.SpeedOfTheDrift;
    m_rod->SpeedOfTheThrowUp = config.SpeedOfTheThrowUp;
    m_rod->RequiredDistanceTop = config.RequiredDistanceTop;
    m_rod->LengthOfTheLine = config.LengthOfTheLine;
    m_rod->TopPointSpeed = config.TopPointSpeed;
    m_wiring.Link(m_rod->InterfaceRegistration, m_registry, "RodScript.InterfaceRegistration");
    m_wiring.Link(m_rod->UpgradeButtonsControlScript, m_upgrades, "RodScript.UpgradeButtonsControlScript");
    auto& swipe = object.Add<Swipe>();
    swipe.SpeedTouch = config.SpeedTouch;
    // Has to stay between the creation of RodScript and the next two links: BuildSwipeTip, called
    // from inside, writes to m_rod, and the links dereference or pass m_hook, which is set there.
    BuildHook(object);
    m_wiring.Link(swipe.hookTs, &m_hook->GetTransform(), "Swipe.hookTs");
    m_wiring.Link(m_rod->CheckCatchScript, m_hook, "RodScript.CheckCatchScript");
    // The follower is added here and not in BuildCamera because its target, the rod's transform,
    // did not exist then.
    m_wiring.Link(m_camera->GetGameObject().Add<CameraFollow>().TargetObejct, &object.GetTransform(),
                  "CameraFollow.TargetObejct");
}

// Builds the hook as a child of the rod, so it travels with the rod and its configured position is
// an offset from it. Besides setting m_hook, it creates the hook's own children: three bubble
// effects, the swipe tip and the box for caught fish.
void PlaySceneBuilder::BuildHook(engine::GameObject& rod) {
    const SceneConfig::Run& config = m_config.run;
    engine::GameObject& object = m_app.GetScene().Create("Hook", &rod);
    object.GetTransform().SetLocalPosition(config.hookPosition);
    auto& picture = object.Add<engine::SpriteRenderer>();
    picture.size = config.hookSize;
    picture.sortingLayer = m_config.layers.line;
    picture.sortingOrder = config.hookOrder;
    // Fish feel the hook only through a body that can touch them; a kinematic one is moved by the rod.
    object.Add<engine::Rigidbody2D>().SetKinematic(true);
    auto& trigger = object.Add<engine::BoxCollider2D>();
    trigger.size = config.hookTrigger;
    trigger.isTrigger = true;
    // The category tells what the hook is and the mask what it may touch, which is fish alone.
    // Another kind of object that should meet the hook needs its own bit in this mask.
    trigger.categoryBits = CollisionLayers::kHook;
    trigger.maskBits = CollisionLayers::kFish;
    m_hook = &object.Add<CheckCatch>();
    m_hook->Hooks = config.hookPictures;
    // May be null on a platform without haptics.
    m_hook->haptics = m_services.haptics;
    const SceneConfig::HookEffects& bubbles = config.hookEffects;
    // The three effects share their settings and differ in direction and colour; the common one
    // also gets its own rate below.
    m_wiring.Link(m_hook->DownEffect,
                  &BuildHookEffect(object, "DownEffect", bubbles.downDirection, bubbles.downColor),
                  "CheckCatch.DownEffect");
    m_wiring.Link(m_hook->UpEffect,
                  &BuildHookEffect(object, "UpEffect", bubbles.upDirection, bubbles.upColor),
                  "CheckCatch.UpEffect");
    m_wiring.Link(m_hook->CommonEffect,
                  &BuildHookEffect(object, "CommonEffect", bubbles.commonDirection, bubbles.commonColor),
                  "CheckCatch.CommonEffect");
    // Replaces the shared rate that BuildHookEffect has set. It works only after the link above,
    // which fills CommonEffect.
    m_hook->CommonEffect->rate = bubbles.commonRate;
    BuildSwipeTip(object);
    // Holds nothing but a transform. As a child of the hook it keeps its offset while the hook
    // moves, and CheckCatch receives that transform as the place for the catch.
    engine::GameObject& box = m_app.GetScene().Create("BoxForCaughtFish", &object);
    box.GetTransform().SetLocalPosition(config.boxOffset);
    m_wiring.Link(m_hook->BoxForCaughtFish, &box.GetTransform(), "CheckCatch.BoxForCaughtFish");
}

// Needs m_rod, because the references to the hand and its clip are stored on the rod's script and
// not on the hook.
void PlaySceneBuilder::BuildSwipeTip(engine::GameObject& hook) {
    // The tutorial's hint at the bottom of the first run: a hand swinging beside the hook, and a line
    // of text on the screen that shows and hides with it.
    const SceneConfig::SwipeTip& look = m_config.run.swipeTip;
    engine::GameObject& tip = m_app.GetScene().Create("SwipeTip", &hook);
    tip.GetTransform().SetLocalPosition(look.position);
    auto& hand = tip.Add<engine::SpriteRenderer>();
    hand.image = m_look.tipPointer.image;
    hand.size = look.size;
    hand.sortingLayer = m_config.layers.line;
    hand.sortingOrder = look.order;
    auto& clip = tip.Add<engine::ClipPlayer>();
    clip.clipFile = m_look.tipClips;
    m_hud->BuildSwipeHint(tip);
    // The tip starts inactive, so neither the hand nor its clip is seen until something activates
    // the object.
    tip.SetActive(false);
    m_wiring.Link(m_rod->CursorSpriteRend, &hand, "RodScript.CursorSpriteRend");
    m_wiring.Link(m_rod->TutorialSwipe, &clip, "RodScript.TutorialSwipe");
}

// Applies the settings that all hook effects share; the caller chooses the name, direction and
// colour and links the returned component. The object is a child of the hook, so the effect moves
// along with it.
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
    // Ends on the same colour with zero alpha, so a bubble fades out over its life and does not
    // vanish at once.
    effect.endColor = {color.r, color.g, color.b, 0};
    effect.sortingLayer = m_config.layers.line;
    return effect;
}

// Builds the counters and the cast button first, as the state registration needs both. PlayButton
// is then added to the cast button's own object, so m_playButton and m_castButton are two
// components of one object: removing or hiding that object affects both.
void PlaySceneBuilder::BuildHud() {
    DepthCounter& counter = m_hud->BuildCounters(*m_rod, *m_upgrades);
    engine::Button& control = m_hud->BuildCastButton(*m_registry);
    StateDump::RegisterRun(m_app.State(), *m_rod, *m_hook, counter, control);
    auto& play = control.GetGameObject().Add<PlayButton>();
    m_playButton = &play;
    // Takes the bobber that BuildDressing has created; an earlier call would link a null pointer.
    m_wiring.Link(play.bobber, m_bobber, "PlayButton.bobber");
    m_wiring.Link(play.InterfaceRegistration, m_registry, "PlayButton.InterfaceRegistration");
    m_wiring.Link(play.UpgradeButtons, m_upgrades, "PlayButton.UpgradeButtons");
    m_castButton = &control;
}

}  // namespace game
