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
    struct Band {
        engine::Color color;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    struct ButtonLook {
        engine::Vec2 anchor{0.5f, 1.0f};
        engine::Vec2 offset{0.0f, -240.0f};
        engine::Vec2 size{420.0f, 150.0f};
        /// Tints the pictures.
        engine::Color color = engine::Color::White();
        engine::Color labelColor{90, 40, 0, 255};
        float fontSize = 64.0f;
        std::string image = "art/ui/button_cast.svg";
        std::string pressedImage = "art/ui/button_cast_pressed.svg";
        std::string disabledImage = "art/ui/button_cast_disabled.svg";
    };

    bool deleteData = false;
    int vSyncCount = 1;
    int targetFrameRate = 60;
    struct TextLook {
        engine::Vec2 anchor{0.5f, 0.0f};
        engine::Vec2 offset;
        engine::Vec2 size{400.0f, 100.0f};
        float fontSize = 64.0f;
        engine::Color color = engine::Color::White();
    };
    /// A picture behind other interface elements, placed like a text.
    struct Plate {
        engine::Vec2 anchor{0.5f, 0.0f};
        engine::Vec2 offset;
        engine::Vec2 size{400.0f, 200.0f};
        std::string image;
    };
    struct Placed {
        engine::Vec2 position;
        float scale = 1.0f;
        std::string dataFile;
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
    };
    struct Run {
        float SpeedOfTheThrowDown = 15.0f;
        float SpeedOfTheDrift = 3.0f;
        float SpeedOfTheThrowUp = 20.0f;
        float RequiredDistanceTop = 4.0f;
        int LengthOfTheLine = 1;
        float TopPointSpeed = 3.0f;
        engine::Vec2 lineTop{0.55f, 1.9f};
        engine::Vec2 lineBottom{0.55f, 0.05f};
        float lineWidth = 0.03f;
        engine::Color lineColor{240, 240, 240, 255};
        engine::Vec2 hookPosition{0.55f, -0.15f};
        engine::Vec2 hookSize{0.22f, 0.38f};
        engine::Vec2 hookTrigger{0.45f, 0.5f};
        std::vector<std::string> hookPictures{"art/hooks/hook_0.svg", "art/hooks/hook_1.svg",
                                              "art/hooks/hook_2.svg"};
        engine::Vec2 boxOffset{0.0f, 0.45f};
        Placed fisherman{{-0.3f, 0.2f}, 1.0f, "anim/fisherman.json"};
        Placed bobber{{0.55f, -0.05f}, 0.35f, "anim/bobber.json"};
        float SpeedTouch = 1.5f;
        TextLook depthText;
        TextLook counterText;
        Plate counterPlate{{0.5f, 0.0f}, {140.0f, 158.0f}, {340.0f, 230.0f}, "art/ui/counter_plate.svg"};
        HookEffects hookEffects;
        int audioChannels = 4;
        std::vector<std::string> sounds;
    };

    struct Picture {
        std::string image;
        engine::Vec2 position;
        engine::Vec2 size{1.0f, 1.0f};
        float ParallaxKoefBottom = 0.0f;
    };
    struct Dressing {
        engine::Color waterTop{28, 120, 170, 255};
        engine::Color waterBottom{5, 18, 40, 255};
        float waterDepth = 156.0f;
        int waterBands = 26;
        Picture sky, hills, light, surface, shoreLeft, shoreRight, bottom;
        std::vector<Placed> frogs;
        std::vector<std::string> seaweedImages;
        engine::Vec2 seaweedSize{0.9f, 3.0f};
        float seaweedEvery = 9.0f;
        float seaweedFirst = -4.0f;
        int seaweedCount = 17;
    };

    /// The look shared by the pop-up panels.
    struct WindowLook {
        std::string panelImage = "art/ui/panel.svg";
        engine::Color shade{0, 0, 0, 140};
        engine::Color titleColor{90, 50, 20, 255};
        engine::Color textColor{70, 45, 25, 255};
        float fontSize = 64.0f;
        engine::Vec2 buttonSize{300.0f, 110.0f};
        engine::Color labelColor{60, 30, 0, 255};
        std::string greenButton = "art/ui/button_green.svg";
        std::string yellowButton = "art/ui/button_yellow.svg";
        std::string blueButton = "art/ui/button_blue.svg";
    };
    struct Windows {
        WindowLook look;
        engine::Vec2 quitAlertSize{860.0f, 620.0f};
        engine::Vec2 sellDialogSize{900.0f, 1000.0f};
        engine::Vec2 newFishSize{900.0f, 1150.0f};
        engine::Vec2 noInternetSize{860.0f, 620.0f};
        engine::Vec2 offlinePrizeSize{880.0f, 820.0f};
        std::string pointerImage = "art/ui/hand_pointer.svg";
        std::string videoImage = "art/ui/icon_video.svg";
        std::string tutorialClips = "clips/tutorial.json";
        std::string fishPicture = "anim/fish.json";
    };
    /// The money display and the three upgrade buttons of the play screen.
    struct Hud {
        TextLook money;
        std::string coinImage = "art/ui/coin.svg";
        float upgradeRow = 0.74f;  ///< the buttons' centre, as a fraction of the canvas height
        engine::Vec2 upgradeSize{320.0f, 250.0f};
        std::string upgradeImage = "art/ui/button_blue.svg";
        engine::Color upgradeTextColor = engine::Color::White();
        float upgradeFontSize = 44.0f;
        std::string buttonClips = "clips/button_press.json";
        std::string costClips = "clips/cost_label.json";
        int costLabels = 6;
    };
    /// The localization keys of the scene's fixed texts.
    struct Texts {
        std::string castKey = "game_cast";
        std::string quitQuestionKey = "game_quit_question";
        std::string quitKey = "game_quit";
        std::string cancelKey = "game_cancel";
        std::string upgradeLineKey = "game_upgrade_line";
        std::string upgradeHookKey = "game_upgrade_hook";
        std::string upgradeOfflineKey = "game_upgrade_offline";
        std::string caughtTitleKey = "game_caught_title";
        std::string sellKey = "game_sell";
        std::string newSpeciesKey = "game_new_species";
        std::string awesomeKey = "game_awesome";
        std::string noInternetTitleKey = "game_no_internet_title";
        std::string noVideoKey = "game_no_video";
        std::string okKey = "game_ok";
        std::string offlineTitleKey = "game_offline_title";
        std::string offlineCapKey = "game_offline_cap";
        std::string claimKey = "game_claim";
        std::string tutorialSellKey = "game_tutorial_sell";
        std::string tutorialUpgradeKey = "game_tutorial_upgrade";
        std::string castTipKey = "game_tutorial_cast";
        std::string swipeTipKey = "game_tutorial_swipe";
    };
    /// The simulated advertising network.
    struct Ads {
        float loadDelay = 2.0f;
        float fillRate = 1.0f;
        float countdown = 5.0f;
    };

    float fixedStep = 0.02f;
    Windows windows;
    Hud hud;
    Texts texts;
    Ads ads;
    Run run;
    Dressing dressing;
    PopulationBuilder::Config population;
    CheckInternetConnection::Config connectivity;
    float cameraSize = 5.0f;
    /// `GameControl::Offset`, world units.
    float screenOffset = 3.0f;
    engine::Vec2 cameraPosition;
    Band sky{{142, 210, 240, 255}, 5.0f, 0.0f};
    ButtonLook castButton;

    /// Reads the configuration text; on a JSON syntax error everything keeps its default. The
    /// "constants" section goes straight to ConstantsManager.
    static SceneConfig Parse(const std::string& text, const std::string& sourceName);
    /// The range of every number of the file, by its key path ("camera.orthographicSize"); a number
    /// outside its range is refused with its path and the range, and the built-in default is kept.
    static const engine::JsonReader::Ranges& Ranges();
};

}  // namespace game
