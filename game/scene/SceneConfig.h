#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/io/JsonReader.h"
#include "game/scene/PopulationBuilder.h"
#include "game/services/CheckInternetConnection.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

/// The configured values of the play scene, read from data/scene.json. Every field has a default;
/// unknown, missing, mistyped or out-of-range keys are logged with their JSON path and the default is
/// kept.
struct SceneConfig {
    /// Sorting layers of the play field, back to front.
    struct SortingLayers {
        int backdrop = 0;
        int line = 20;
        int boat = 30;
    };
    struct Band {
        engine::Color color;
        float top = 0.0f;
        float bottom = 0.0f;
        int order = 0;
    };

    bool deleteData = false;
    int vSyncCount = 1;
    int targetFrameRate = 60;
    struct Placed {
        engine::Vec2 position;
        float scale = 1.0f;
        std::string dataFile;
        int order = 0;
    };
    /// The tutorial's hand beside the hook, in the hook's space.
    struct SwipeTip {
        engine::Vec2 position{0.0f, -0.6f};
        engine::Vec2 size{0.8f, 0.8f};
        int order = 2;
    };
    struct HookEffects {
        int capacity = 48;
        float rate = 14.0f;
        float commonRate = 4.0f;
        float spread = 50.0f;
        float emitRadius = 0.12f;
        engine::Vec2 lifetime{0.5f, 1.1f};  ///< seconds, min and max
        engine::Vec2 speed{0.4f, 1.1f};     ///< world units per second, min and max
        float startSize = 0.09f;
        float endSize = 0.03f;
        engine::Color downColor{200, 235, 255, 200};
        engine::Color upColor{255, 255, 255, 170};
        engine::Color commonColor{160, 220, 255, 120};
        /// Degrees: up from the hook on the way down, down behind it on the way up.
        float downDirection = 90.0f;
        float upDirection = -90.0f;
        float commonDirection = 90.0f;
    };
    struct Run {
        float SpeedOfTheThrowDown = 15.0f;
        float SpeedOfTheDrift = 3.0f;
        float SpeedOfTheThrowUp = 20.0f;
        float RequiredDistanceTop = 4.0f;
        int LengthOfTheLine = 1;
        float TopPointSpeed = 3.0f;
        engine::Vec2 lineTop{1.07f, 1.77f};
        engine::Vec2 lineBottom{1.07f, 0.0f};
        float lineWidth = 0.03f;
        engine::Color lineColor{240, 240, 240, 255};
        engine::Vec2 hookPosition{1.07f, -0.2f};
        int hookOrder = 1;
        engine::Vec2 hookSize{0.22f, 0.38f};
        engine::Vec2 hookTrigger{0.45f, 0.5f};
        std::vector<std::string> hookPictures{"art/hooks/hook_0.svg", "art/hooks/hook_1.svg",
                                              "art/hooks/hook_2.svg"};
        engine::Vec2 boxOffset{0.0f, 0.45f};
        Placed fisherman{{-0.3f, 0.2f}, 1.0f, "anim/fisherman.json"};
        Placed bobber{{1.07f, 0.02f}, 0.35f, "anim/bobber.json"};
        std::string bobberAnimation = "BobberIdle";
        float SpeedTouch = 1.5f;
        SwipeTip swipeTip;
        HookEffects hookEffects;
        int audioChannels = 4;
        std::vector<std::string> sounds;
    };

    struct Picture {
        std::string image;
        engine::Vec2 position;
        engine::Vec2 size{1.0f, 1.0f};
        float ParallaxKoefBottom = 0.0f;
        int order = 0;
    };
    struct Dressing {
        engine::Color waterTop{28, 120, 170, 255};
        engine::Color waterBottom{5, 18, 40, 255};
        float waterDepth = 156.0f;
        int waterBands = 26;
        int waterOrder = 1;
        /// How far each band reaches into the next, so that no seam shows between them.
        float waterOverlap = 0.01f;
        Picture sky, hills, light, surface, shoreLeft, shoreRight, bottom;
        std::vector<Placed> frogs;
        std::vector<std::string> seaweedImages;
        engine::Vec2 seaweedSize{0.9f, 3.0f};
        /// From one plant to the next, which grows on the other side.
        float seaweedSpacing = 4.5f;
        float seaweedFirst = -4.0f;
        int seaweedCount = 17;
        int seaweedOrder = 9;
    };

    /// The simulated advertising network.
    struct Ads {
        float loadDelay = 2.0f;
        float fillRate = 1.0f;
        float countdown = 5.0f;
    };

    /// The channel the daily reminder is sent on.
    struct Reminder {
        std::string channelId = "daily_reminder";
        std::string channelTitle = "Daily reminder";
        std::string channelDescription = "Offline earnings waiting to be collected";
        int importance = 3;
    };

    float fixedStep = 0.02f;
    SortingLayers layers;
    Ads ads;
    Reminder reminder;
    Run run;
    Dressing dressing;
    PopulationBuilder::Config population;
    CheckInternetConnection::Config connectivity;
    float cameraSize = 5.0f;
    /// `GameControl::Offset`, world units.
    float screenOffset = 0.6f;
    engine::Vec2 cameraPosition;
    Band sky{{142, 210, 240, 255}, 5.0f, 0.0f};
    /// Wide enough for any window: the canvas is letterboxed, never wider than the view.
    float bandWidth = 20.0f;

    /// Reads the configuration text; on a JSON syntax error everything keeps its default. The
    /// "constants" section goes straight to ConstantsManager.
    static SceneConfig Parse(const std::string& text, const std::string& sourceName);
    /// The range of every number of the file, by its key path ("camera.orthographicSize"); a number
    /// outside its range is refused with its path and the range, and the built-in default is kept.
    static const engine::JsonReader::Ranges& Ranges();
};

}  // namespace game
