#include "game/scene/PlaySceneBuilder.h"

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/core/ProjectSettings.h"
#include "game/scene/StateDump.h"

namespace game {

void PlaySceneBuilder::Build() {
    m_app.GetScene().GetTime().SetFixedDeltaTime(m_config.fixedStep);
    // The data manager comes first: its creation loads the records that every later component reads.
    BuildCore();
    BuildCamera();
    BuildBackdrop();
    BuildHud();
    m_app.GetScene().Begin();
}

void PlaySceneBuilder::BuildCore() {
    engine::Scene& scene = m_app.GetScene();
    scene.Create("DataManager").Add<DataManagerScript>().DeleteData = m_config.deleteData;
    auto& settings = scene.Create("ProjectSettings").Add<ProjectSettings>();
    settings.vSyncCount = m_config.vSyncCount;
    settings.targetFrameRate = m_config.targetFrameRate;
    StateDump::Register(m_app.State());
}

void PlaySceneBuilder::BuildCamera() {
    engine::GameObject& object = m_app.GetScene().Create("Main Camera");
    object.GetTransform().SetPosition(m_config.cameraPosition);
    auto& camera = object.Add<engine::Camera>();
    camera.orthographicSize = m_config.cameraSize;
    m_app.GetScene().SetMainCamera(&camera);
    // Measures the view when created, so it must come after the camera.
    m_app.GetScene().Create("GameControl").Add<GameControl>();
}

engine::GameObject& PlaySceneBuilder::BuildBand(const char* name, const SceneConfig::Band& band, int order) {
    engine::GameObject& object = m_app.GetScene().Create(name);
    object.GetTransform().SetPosition({0.0f, (band.top + band.bottom) / 2.0f});
    auto& shape = object.Add<engine::ShapeRenderer>();
    // Wide enough for any window: the canvas is letterboxed, never wider than the view.
    shape.size = {4.0f * m_config.cameraSize, band.top - band.bottom};
    shape.color = band.color;
    shape.sortingOrder = order;
    return object;
}

void PlaySceneBuilder::BuildBackdrop() {
    BuildBand("Sky", m_config.sky, 0);
    BuildBand("Water", m_config.water, 1);
}

void PlaySceneBuilder::BuildHud() {
    const SceneConfig::ButtonLook& look = m_config.castButton;
    engine::GameObject& button = m_app.GetScene().Create("CastButton");
    button.Add<engine::UIRect>().Place(look.anchor, look.offset, look.size);
    button.Add<engine::Image>().color = look.color;
    button.Add<engine::Button>();
    engine::GameObject& label = m_app.GetScene().Create("CastButtonLabel", &button);
    label.Add<engine::UIRect>().Stretch();
    auto& text = label.Add<engine::Text>();
    text.text = look.label;
    text.color = look.labelColor;
    text.fontSize = look.fontSize;
    text.bold = true;
}

}  // namespace game
