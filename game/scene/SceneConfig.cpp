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
    reader.Read("label", look.label);
    reader.Read("labelColor", look.labelColor);
    reader.Read("fontSize", look.fontSize);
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
        ReadBand(backdrop.Child("water"), config.water);
        backdrop.Finish();
    }
    ReadButton(root.Child("castButton"), config.castButton);
    root.Finish();
    if (config.fixedStep <= 0.0f || config.fixedStep > 0.1f) {
        engine::Log::Warning(sourceName + ".physics.fixedStep: must be in (0, 0.1], using 0.02");
        config.fixedStep = 0.02f;
    }
    return config;
}

}  // namespace game
