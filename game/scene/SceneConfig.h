#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"

namespace game {

/// The configured values of the play scene, read from data/scene.json. Every field has a default;
/// unknown, missing or mistyped keys are logged with their JSON path and the default is kept.
struct SceneConfig {
    struct Band {
        engine::Color color;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    struct ButtonLook {
        engine::Vec2 anchor{0.5f, 1.0f};
        engine::Vec2 offset{0.0f, -240.0f};
        engine::Vec2 size{420.0f, 150.0f};
        engine::Color color{255, 196, 40, 255};
        std::string label = "CAST";
        engine::Color labelColor{90, 40, 0, 255};
        float fontSize = 64.0f;
    };

    bool deleteData = false;
    int vSyncCount = 1;
    int targetFrameRate = 60;
    float fixedStep = 0.02f;
    float cameraSize = 5.0f;
    engine::Vec2 cameraPosition;
    Band sky{{142, 210, 240, 255}, 5.0f, 0.0f};
    Band water{{28, 120, 170, 255}, 0.0f, -5.0f};
    ButtonLook castButton;

    /// Reads the configuration text; on a JSON syntax error everything keeps its default. The
    /// "constants" section goes straight to ConstantsManager.
    static SceneConfig Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace game
