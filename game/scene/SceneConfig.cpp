#include "game/scene/SceneConfig.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "game/core/ConstantsManager.h"

namespace game {
namespace {

using engine::NumberRange;

// The ranges that recur. Positions and sizes in world units, offsets and sizes on the 1080 x 1920
// reference canvas; speeds must be positive, or a run would never end.
constexpr NumberRange kFraction{0.0, 1.0};
constexpr NumberRange kWorldPosition{-100'000.0, 100'000.0};
constexpr NumberRange kWorldSize{0.001, 1000.0};
constexpr NumberRange kScale{-100.0, 100.0};
constexpr NumberRange kCanvasOffset{-4000.0, 4000.0};
constexpr NumberRange kCanvasSize{1.0, 4000.0};
constexpr NumberRange kFontSize{1.0, 500.0};
constexpr NumberRange kSpeed{0.001, 1000.0};
constexpr NumberRange kSeconds{0.0, 600.0};

struct Key {
    const char* name;
    NumberRange range;
};
/// The keys of one object: a group that several objects of the file share, or one object's own.
using Group = std::vector<Key>;

const Group kTextLook = {
    {"anchor", kFraction}, {"offset", kCanvasOffset}, {"size", kCanvasSize}, {"fontSize", kFontSize}};
const Group kPlaced = {{"position", kWorldPosition}, {"scale", kScale}};
const Group kPicture = {
    {"position", kWorldPosition}, {"size", kWorldSize}, {"ParallaxKoefBottom", {-10.0, 10.0}}};
const Group kFishTemplate = {{"capsuleSize", kWorldSize},
                             {"layoutSize", kWorldSize},
                             {"mass", {0.001, 1'000'000.0}},
                             {"gravityScale", {-100.0, 100.0}},
                             {"sortingOrder", {-32768.0, 32767.0}},
                             {"position", kWorldPosition},
                             {"scale", kScale}};

/// Every number of scene.json by the path of the object that holds it; a key added to the file gets
/// its line here.
const std::vector<std::pair<const char*, Group>> kObjects = {
    {"projectSettings", {{"vSyncCount", {0.0, 4.0}}, {"targetFrameRate", {1.0, 1000.0}}}},
    {"physics", {{"fixedStep", {0.001, 0.1}}}},
    {"camera", {{"orthographicSize", {0.5, 100.0}}, {"position", kWorldPosition}}},
    {"gameControl", {{"Offset", {0.0, 10.0}}}},
    {"backdrop.sky", {{"top", kWorldPosition}, {"bottom", kWorldPosition}}},
    {"castButton", kTextLook},
    {"run.rod",
     {{"SpeedOfTheThrowDown", kSpeed},
      {"SpeedOfTheDrift", kSpeed},
      {"SpeedOfTheThrowUp", kSpeed},
      {"RequiredDistanceTop", {0.0, 1000.0}},
      {"LengthOfTheLine", {0.0, 1000.0}},
      {"TopPointSpeed", kSpeed},
      {"lineTop", kWorldPosition},
      {"lineBottom", kWorldPosition},
      {"lineWidth", {0.001, 10.0}}}},
    {"run.hook",
     {{"position", kWorldPosition},
      {"size", kWorldSize},
      {"trigger", kWorldSize},
      {"boxOffset", kWorldPosition}}},
    {"run.fisherman", kPlaced},
    {"run.bobber", kPlaced},
    {"run.swipe", {{"SpeedTouch", kSpeed}}},
    {"run.depthText", kTextLook},
    {"run.counterText", kTextLook},
    {"run.counterPlate", kTextLook},
    {"run.audio", {{"channels", {1.0, 64.0}}}},
    {"run.hookEffects",
     {{"capacity", {0.0, 10'000.0}},
      {"rate", {0.0, 10'000.0}},
      {"commonRate", {0.0, 10'000.0}},
      {"spread", {0.0, 360.0}},
      {"emitRadius", {0.0, 100.0}},
      {"lifetime", {0.01, 100.0}},
      {"speed", {0.0, 1000.0}},
      {"startSize", {0.0, 100.0}},
      {"endSize", {0.0, 100.0}}}},
    {"population.spawner",
     {{"position", kWorldPosition},
      {"Row", {1.0, 100.0}},
      {"MaxRareFish", {0.0, 2.0}},
      {"OffsetFromCanvas", {-10'000.0, 10'000.0}}}},
    {"population.sectionTemplate",
     {{"size", kWorldSize}, {"pivot", kFraction}, {"localPosition", kWorldPosition}}},
    {"population.offsetBorder", {{"height", {0.0, 1000.0}}}},
    {"population.templates.regular", kFishTemplate},
    {"population.templates.rare", kFishTemplate},
    {"population.templates.rubbish", kFishTemplate},
    // More fish than this in one section is a typo, and would only cost memory and frame time.
    {"population.regular[]", {{"FishSpeed", {0.0, 100.0}}, {"FishSize", {0.0, 256.0}}}},
    {"population.rare[]", {{"FishSpeed", {0.0, 100.0}}}},
    {"population.rubbish[]", {{"FishSpeed", {0.0, 100.0}}, {"ProfitPerCatch", {0.0, 1e12}}}},
    {"dressing", {{"waterDepth", {1.0, 100'000.0}}, {"waterBands", {1.0, 1000.0}}}},
    {"dressing.sky", kPicture},
    {"dressing.hills", kPicture},
    {"dressing.light", kPicture},
    {"dressing.surface", kPicture},
    {"dressing.shoreLeft", kPicture},
    {"dressing.shoreRight", kPicture},
    {"dressing.bottom", kPicture},
    {"dressing.frogs[]", kPlaced},
    {"dressing.seaweed",
     {{"size", kWorldSize}, {"every", {0.1, 1000.0}}, {"first", kWorldPosition}, {"count", {0.0, 1000.0}}}},
    {"windows.look", {{"fontSize", kFontSize}, {"buttonSize", kCanvasSize}}},
    {"windows",
     {{"quitAlertSize", kCanvasSize},
      {"sellDialogSize", kCanvasSize},
      {"newFishSize", kCanvasSize},
      {"noInternetSize", kCanvasSize},
      {"offlinePrizeSize", kCanvasSize}}},
    {"hud.money", kTextLook},
    {"hud",
     {{"upgradeRow", kFraction},
      {"upgradeSize", kCanvasSize},
      {"upgradeFontSize", kFontSize},
      {"costLabels", {0.0, 100.0}}}},
    {"ads", {{"loadDelay", kSeconds}, {"fillRate", kFraction}, {"countdown", kSeconds}}},
};

engine::JsonReader::Ranges BuildRanges() {
    engine::JsonReader::Ranges ranges;
    for (const auto& [object, keys] : kObjects)
        for (const Key& key : keys) ranges.emplace(std::string(object) + "." + key.name, key.range);
    return ranges;
}

void ReadBand(engine::JsonReader reader, SceneConfig::Band& band) {
    reader.Read("color", band.color);
    reader.Read("top", band.top);
    reader.Read("bottom", band.bottom);
    reader.Finish();
}

void ReadButton(engine::JsonReader reader, SceneConfig::ButtonLook& look) {
    reader.Read("anchor", look.anchor);
    reader.Read("offset", look.offset);
    reader.Read("size", look.size);
    reader.Read("color", look.color);
    reader.Read("labelColor", look.labelColor);
    reader.Read("fontSize", look.fontSize);
    reader.Read("image", look.image);
    reader.Read("pressedImage", look.pressedImage);
    reader.Read("disabledImage", look.disabledImage);
    reader.Finish();
}

void ReadPlate(engine::JsonReader reader, SceneConfig::Plate& plate) {
    reader.Read("anchor", plate.anchor);
    reader.Read("offset", plate.offset);
    reader.Read("size", plate.size);
    reader.Read("image", plate.image);
    reader.Finish();
}

void ReadText(engine::JsonReader reader, SceneConfig::TextLook& look) {
    reader.Read("anchor", look.anchor);
    reader.Read("offset", look.offset);
    reader.Read("size", look.size);
    reader.Read("fontSize", look.fontSize);
    reader.Read("color", look.color);
    reader.Finish();
}

void ReadPlaced(engine::JsonReader reader, SceneConfig::Placed& placed) {
    reader.Read("position", placed.position);
    reader.Read("scale", placed.scale);
    reader.Read("dataFile", placed.dataFile);
    reader.Finish();
}

void ReadRun(engine::JsonReader run, SceneConfig::Run& config) {
    engine::JsonReader rod = run.Child("rod");
    rod.Read("SpeedOfTheThrowDown", config.SpeedOfTheThrowDown);
    rod.Read("SpeedOfTheDrift", config.SpeedOfTheDrift);
    rod.Read("SpeedOfTheThrowUp", config.SpeedOfTheThrowUp);
    rod.Read("RequiredDistanceTop", config.RequiredDistanceTop);
    rod.Read("LengthOfTheLine", config.LengthOfTheLine);
    rod.Read("TopPointSpeed", config.TopPointSpeed);
    rod.Read("lineTop", config.lineTop);
    rod.Read("lineBottom", config.lineBottom);
    rod.Read("lineWidth", config.lineWidth);
    rod.Read("lineColor", config.lineColor);
    rod.Finish();
    engine::JsonReader hook = run.Child("hook");
    hook.Read("position", config.hookPosition);
    hook.Read("size", config.hookSize);
    hook.Read("trigger", config.hookTrigger);
    hook.Read("pictures", config.hookPictures);
    hook.Read("boxOffset", config.boxOffset);
    hook.Finish();
    ReadPlaced(run.Child("fisherman"), config.fisherman);
    ReadPlaced(run.Child("bobber"), config.bobber);
    engine::JsonReader swipe = run.Child("swipe");
    swipe.Read("SpeedTouch", config.SpeedTouch);
    swipe.Finish();
    ReadText(run.Child("depthText"), config.depthText);
    ReadText(run.Child("counterText"), config.counterText);
    ReadPlate(run.Child("counterPlate"), config.counterPlate);
    engine::JsonReader effects = run.Child("hookEffects");
    SceneConfig::HookEffects& bubbles = config.hookEffects;
    effects.Read("capacity", bubbles.capacity);
    effects.Read("rate", bubbles.rate);
    effects.Read("commonRate", bubbles.commonRate);
    effects.Read("spread", bubbles.spread);
    effects.Read("emitRadius", bubbles.emitRadius);
    effects.Read("lifetime", bubbles.lifetime);
    effects.Read("speed", bubbles.speed);
    effects.Read("startSize", bubbles.startSize);
    effects.Read("endSize", bubbles.endSize);
    effects.Read("downColor", bubbles.downColor);
    effects.Read("upColor", bubbles.upColor);
    effects.Read("commonColor", bubbles.commonColor);
    effects.Finish();
    engine::JsonReader audio = run.Child("audio");
    audio.Read("channels", config.audioChannels);
    audio.Read("sounds", config.sounds);
    audio.Finish();
    run.Finish();
}

void ReadPicture(engine::JsonReader reader, SceneConfig::Picture& picture, bool parallax) {
    reader.Read("image", picture.image);
    reader.Read("position", picture.position);
    reader.Read("size", picture.size);
    if (parallax) reader.Read("ParallaxKoefBottom", picture.ParallaxKoefBottom);
    reader.Finish();
}

void ReadDressing(engine::JsonReader reader, SceneConfig::Dressing& dressing) {
    reader.Read("waterTop", dressing.waterTop);
    reader.Read("waterBottom", dressing.waterBottom);
    reader.Read("waterDepth", dressing.waterDepth);
    reader.Read("waterBands", dressing.waterBands);
    ReadPicture(reader.Child("sky"), dressing.sky, false);
    ReadPicture(reader.Child("hills"), dressing.hills, true);
    ReadPicture(reader.Child("light"), dressing.light, true);
    ReadPicture(reader.Child("surface"), dressing.surface, false);
    ReadPicture(reader.Child("shoreLeft"), dressing.shoreLeft, false);
    ReadPicture(reader.Child("shoreRight"), dressing.shoreRight, false);
    ReadPicture(reader.Child("bottom"), dressing.bottom, false);
    dressing.frogs.clear();
    for (engine::JsonReader& frog : reader.Items("frogs"))
        ReadPlaced(std::move(frog), dressing.frogs.emplace_back());
    engine::JsonReader seaweed = reader.Child("seaweed");
    seaweed.Read("images", dressing.seaweedImages);
    seaweed.Read("size", dressing.seaweedSize);
    seaweed.Read("every", dressing.seaweedEvery);
    seaweed.Read("first", dressing.seaweedFirst);
    seaweed.Read("count", dressing.seaweedCount);
    seaweed.Finish();
    reader.Finish();
}

void ReadWindows(engine::JsonReader reader, SceneConfig::Windows& windows) {
    engine::JsonReader look = reader.Child("look");
    SceneConfig::WindowLook& panel = windows.look;
    look.Read("panelImage", panel.panelImage);
    look.Read("shade", panel.shade);
    look.Read("titleColor", panel.titleColor);
    look.Read("textColor", panel.textColor);
    look.Read("fontSize", panel.fontSize);
    look.Read("buttonSize", panel.buttonSize);
    look.Read("labelColor", panel.labelColor);
    look.Read("greenButton", panel.greenButton);
    look.Read("yellowButton", panel.yellowButton);
    look.Read("blueButton", panel.blueButton);
    look.Finish();
    reader.Read("quitAlertSize", windows.quitAlertSize);
    reader.Read("sellDialogSize", windows.sellDialogSize);
    reader.Read("newFishSize", windows.newFishSize);
    reader.Read("noInternetSize", windows.noInternetSize);
    reader.Read("offlinePrizeSize", windows.offlinePrizeSize);
    reader.Read("pointerImage", windows.pointerImage);
    reader.Read("videoImage", windows.videoImage);
    reader.Read("tutorialClips", windows.tutorialClips);
    reader.Read("fishPicture", windows.fishPicture);
    reader.Finish();
}

void ReadHud(engine::JsonReader reader, SceneConfig::Hud& hud) {
    ReadText(reader.Child("money"), hud.money);
    reader.Read("coinImage", hud.coinImage);
    reader.Read("upgradeRow", hud.upgradeRow);
    reader.Read("upgradeSize", hud.upgradeSize);
    reader.Read("upgradeImage", hud.upgradeImage);
    reader.Read("upgradeTextColor", hud.upgradeTextColor);
    reader.Read("upgradeFontSize", hud.upgradeFontSize);
    reader.Read("buttonClips", hud.buttonClips);
    reader.Read("costClips", hud.costClips);
    reader.Read("costLabels", hud.costLabels);
    reader.Finish();
}

void ReadTexts(engine::JsonReader reader, SceneConfig::Texts& texts) {
    reader.Read("castKey", texts.castKey);
    reader.Read("quitQuestionKey", texts.quitQuestionKey);
    reader.Read("quitKey", texts.quitKey);
    reader.Read("cancelKey", texts.cancelKey);
    reader.Read("upgradeLineKey", texts.upgradeLineKey);
    reader.Read("upgradeHookKey", texts.upgradeHookKey);
    reader.Read("upgradeOfflineKey", texts.upgradeOfflineKey);
    reader.Read("caughtTitleKey", texts.caughtTitleKey);
    reader.Read("sellKey", texts.sellKey);
    reader.Read("newSpeciesKey", texts.newSpeciesKey);
    reader.Read("awesomeKey", texts.awesomeKey);
    reader.Read("noInternetTitleKey", texts.noInternetTitleKey);
    reader.Read("noVideoKey", texts.noVideoKey);
    reader.Read("okKey", texts.okKey);
    reader.Read("offlineTitleKey", texts.offlineTitleKey);
    reader.Read("offlineCapKey", texts.offlineCapKey);
    reader.Read("claimKey", texts.claimKey);
    reader.Read("tutorialSellKey", texts.tutorialSellKey);
    reader.Read("tutorialUpgradeKey", texts.tutorialUpgradeKey);
    reader.Read("castTipKey", texts.castTipKey);
    reader.Read("swipeTipKey", texts.swipeTipKey);
    reader.Finish();
}

void ReadAds(engine::JsonReader reader, SceneConfig::Ads& ads) {
    reader.Read("loadDelay", ads.loadDelay);
    reader.Read("fillRate", ads.fillRate);
    reader.Read("countdown", ads.countdown);
    reader.Finish();
}

}  // namespace

SceneConfig SceneConfig::Parse(const std::string& text, const std::string& sourceName) {
    SceneConfig config;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error(sourceName + ": not a JSON object, using the built-in scene values");
        return config;
    }
    engine::JsonReader root(document, sourceName, &Ranges());
    {
        engine::JsonReader dataManager = root.Child("dataManager");
        dataManager.Read("DeleteData", config.deleteData);
        dataManager.Finish();
        engine::JsonReader projectSettings = root.Child("projectSettings");
        projectSettings.Read("vSyncCount", config.vSyncCount);
        projectSettings.Read("targetFrameRate", config.targetFrameRate);
        projectSettings.Finish();
    }
    ConstantsManager::Configure(root.Child("constants"));
    {
        engine::JsonReader physics = root.Child("physics");
        physics.Read("fixedStep", config.fixedStep);
        physics.Finish();
    }
    {
        engine::JsonReader camera = root.Child("camera");
        camera.Read("orthographicSize", config.cameraSize);
        camera.Read("position", config.cameraPosition);
        camera.Finish();
    }
    {
        engine::JsonReader screen = root.Child("gameControl");
        screen.Read("Offset", config.screenOffset);
        screen.Finish();
    }
    {
        engine::JsonReader backdrop = root.Child("backdrop");
        ReadBand(backdrop.Child("sky"), config.sky);
        backdrop.Finish();
    }
    ReadButton(root.Child("castButton"), config.castButton);
    ReadRun(root.Child("run"), config.run);
    ReadWindows(root.Child("windows"), config.windows);
    ReadHud(root.Child("hud"), config.hud);
    ReadTexts(root.Child("texts"), config.texts);
    ReadAds(root.Child("ads"), config.ads);
    ReadDressing(root.Child("dressing"), config.dressing);
    config.connectivity = CheckInternetConnection::ReadConfig(root.Child("connectivity"));
    (void)root.Child("population");  // marks the key as read; its lists are parsed below
    config.population = PopulationBuilder::Config::Parse(
        document.contains("population") ? document.at("population") : nlohmann::json(),
        sourceName + ".population", &Ranges());
    root.Finish();
    return config;
}

const engine::JsonReader::Ranges& SceneConfig::Ranges() {
    static const engine::JsonReader::Ranges ranges = BuildRanges();
    return ranges;
}

}  // namespace game
