#pragma once

#include "engine/core/Vec2.h"
#include "engine/io/JsonReader.h"
#include "game/population/FishType.h"
#include "game/scene/FishFactory.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GenerateFishControl;
class GenerateSections;
class TestInterfaceRegistration;

/// Assembles the underwater population of the play scene: the fish templates, the section template,
/// and the spawner object carrying GenerateSections and GenerateFishControl, wired to the run's
/// registry, the camera and the templates, with the catalogue from data/scene.json and the fish
/// tables. Call it before the scene begins, after the camera, GameControl and UpgradeButtonsControl
/// exist; the spawner registers with the registry when it awakes, ahead of every component that
/// registers before the first frame (the hook relies on it).
class PopulationBuilder {
public:
    /// One catalogue entry as configured; `Id`, names and regular and rare prices come from the tables.
    struct EntryConfig {
        FishType Type = FishType::TypeRegular;
        int FishSpeed = 2;
        std::string SkinName;
        /// Rubbish only: its table has no price column.
        double ProfitPerCatch = 0.0;
        /// Regular only: fish of the species in its section.
        int FishSize = 0;
    };

    /// The values of the "population" section of data/scene.json.
    struct Config {
        engine::Vec2 spawnerPosition;
        /// Layout size of a section (the height is the pitch) and its pivot; sections pivot on their top.
        engine::Vec2 sectionSize{11.6f, 12.0f};
        engine::Vec2 sectionPivot{0.5f, 1.0f};
        /// Local position of the section template under the spawner.
        engine::Vec2 sectionPosition;
        float offsetBorderHeight = 0.0f;
        int OffsetFromCanvas = 0;
        int Row = 3;
        int MaxRareFish = 2;
        std::vector<EntryConfig> regular;
        std::vector<EntryConfig> rare;
        std::vector<EntryConfig> rubbish;
        FishFactory::TemplateConfig regularTemplate;
        FishFactory::TemplateConfig rareTemplate;
        FishFactory::TemplateConfig rubbishTemplate;

        /// Reads the section (`path` names it in the log lines); what is missing or wrong keeps its default.
        /// `ranges`, when given, bounds every number under the key path "population".
        static Config Parse(const nlohmann::json& section, const std::string& path,
                            const engine::JsonReader::Ranges* ranges = nullptr);
    };

    struct Result {
        engine::GameObject* spawnerObject = nullptr;
        GenerateSections* sections = nullptr;
        GenerateFishControl* spawner = nullptr;
    };

    /// Resets the population's class-wide values, creates the objects and reads the fish tables.
    /// `camera` may be null: the sections then take the scene's main camera when they awake.
    static Result Build(engine::Scene& scene, TestInterfaceRegistration& registry, engine::Camera* camera,
                        const Config& config);
};

}  // namespace game
