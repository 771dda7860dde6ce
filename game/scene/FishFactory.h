#pragma once

#include "engine/core/Vec2.h"

#include <string>

namespace engine {
class GameObject;
class JsonReader;
class Scene;
}  // namespace engine

namespace game {

class TestInterfaceRegistration;

/// Makes the fish objects of the play scene, our prefabs: a template is an inactive object carrying
/// every component of a fish with its configured values (it never awakes, so it never swims or
/// listens), and `Instantiate` builds a fresh, dormant object from what a template holds at that
/// moment. Changing a template (`FillInTheData`) therefore changes only the objects made afterwards.
class FishFactory {
public:
    enum class Kind { Fish, Rubbish };

    /// The configured values of one template ("population.templates" in data/scene.json: a base, and
    /// what each kind changes of it).
    struct TemplateConfig {
        std::string skeletonFile = "anim/fish.json";
        std::string FishAnim = "Swim";
        std::string FishAnimRot = "Rotate";
        /// The clip file holding the caught clips ("FishCatchAnim", "FishCatchAnimR").
        std::string clipFile = "clips/fish_catch.json";
        engine::Vec2 capsuleSize{1.2f, 0.5f};
        bool capsuleHorizontal = true;
        /// The layout rectangle, whose height keeps a rare fish or rubbish inside its section.
        engine::Vec2 layoutSize{1.2f, 0.6f};
        float mass = 1.0f;
        /// While swimming the body feels no gravity: it is dynamic only so that the hook can touch it.
        float gravityScale = 0.0f;
        int sortingOrder = 30;
        /// World position of a new object until it is placed: far below the water, out of sight.
        engine::Vec2 position{0.0f, -1000.0f};
        engine::Vec2 scale{1.0f, 1.0f};
        /// Whether a new object's behaviour starts switched on; off keeps a dormant fish still.
        bool behaviourEnabled = false;

        /// Reads the values present; a bad or unknown key is logged with its path and the default kept.
        void Read(engine::JsonReader reader);
    };

    /// An inactive template object named `name`, with a FishScript (or a GarbageScript for rubbish)
    /// whose listener registry is `registry`.
    static engine::GameObject& CreateTemplate(engine::Scene& scene, const std::string& name, Kind kind,
                                              const TemplateConfig& config,
                                              TestInterfaceRegistration* registry);
    /// A new root object copied from a template: placement, layout, body, trigger capsule, skeleton
    /// with the template's skin, clip player, and the behaviour's values (catalogue entry,
    /// speed, animation names, registry, enabled flag). It awakes at once when the scene has begun,
    /// dormant. Null, with a log line, when `fishTemplate` has no fish behaviour.
    static engine::GameObject* Instantiate(engine::GameObject& fishTemplate);
};

}  // namespace game
