#include "game/scene/SceneConfig.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "game/core/ConstantsManager.h"

namespace game {
namespace {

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
    reader.Read("seed", ads.seed);
    reader.Finish();
    if (ads.fillRate < 0.0f || ads.fillRate > 1.0f) {
        engine::Log::Warning(reader.Path() + ".fillRate: must be in [0, 1], using 1");
        ads.fillRate = 1.0f;
    }
}

}  // namespace

SceneConfig SceneConfig::Parse(const std::string& text, const std::string& sourceName) {
    SceneConfig config;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error(sourceName + ": not a JSON object, using the built-in scene values");
        return config;
    }
    engine::JsonReader root(document, sourceName);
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
        sourceName + ".population");
    root.Finish();
    if (config.fixedStep <= 0.0f || config.fixedStep > 0.1f) {
        engine::Log::Warning(sourceName + ".physics.fixedStep: must be in (0, 0.1], using 0.02");
        config.fixedStep = 0.02f;
    }
    return config;
}

}  // namespace game
