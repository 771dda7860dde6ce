/*
 * Drives the upgrade panel in a real application, frame by frame, and checks what the player would
 * see and what would be saved. UpgradeScene writes small CSV tables to a temporary folder, starts
 * the application on them, wires the panel to a scoreboard, a rod and recording listeners, and
 * runs one frame so that the rod loads the panel from the record. A test then buys an upgrade or
 * changes the balance, the language or the pause state, and compares texts, buttons, record,
 * notifications and analytics events. The language manager and the log are shared by the whole
 * process, so the scene resets them at both ends.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/LocalizationManager.h"
#include "game/run/RodScript.h"
#include "game/ui/EventHandler.h"
#include "game/ui/GameEventArgs.h"
#include "sdk/analytics/Analytics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using game::UpgradeButtonsControl;
using game::UpgradeItems;

// An output stream does not make missing folders, so they are created first. Binary mode keeps
// each "\n" a single byte on every platform. The temporary stream closes at the end of its
// statement, so the file is complete on return.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A game data folder with three small upgrade tables, two languages (German's "game_meters" has no
/// placeholder) and the real button clip.
struct SmallDataFolder {
    SmallDataFolder() {
        const std::filesystem::path root = folder.Path() / "data";
        // A row's cost is the price of leaving that row for the next one: with 50,100 the panel
        // shows 50 m and $100, and paying leads to the 80 row. The last row leads nowhere, so its
        // 0 is never shown or charged and the panel says "Improved" instead. The offline table has
        // the price in its first column.
        WriteFile(root / "CoilCSV_new.csv", "Ability,Cost\n50,100\n80,300\n120,0");
        WriteFile(root / "HookCSV_new.csv", "Ability,Cost\n5,40\n6,60\n8,0");
        WriteFile(root / "OfflineEarningCSV.csv", "UpgradeCost,MoneyPerSec\n100,1.3\n140,2.2\n0,2.5");
        WriteFile(root / "Localization/English.csv",
                  "Key,English\ngame_meters,{0} m\ngame_pieces,{0} pcs\ngame_improved,Improved\n"
                  "game_per_sec,min\n");
        WriteFile(root / "Localization/German.csv",
                  "Key,German\ngame_meters,Meter\ngame_pieces,{0} Stk\ngame_improved,Verbessert\n"
                  "game_per_sec,Min\n");
        // copy_file does not create the target's folder, so the folder has to be there before the
        // copy.
        std::filesystem::create_directories(root / "clips");
        std::filesystem::copy_file(std::filesystem::path(FISHING_DATA_DIR) / "clips/button_press.json",
                                   root / "clips/button_press.json");
        dataRoot = root.string();
    }
    tests::TempFolder folder;
    std::string dataRoot;
};

class RecordingAnalytics : public sdk::Analytics {
public:
    // Calls back before returning, so whoever asks has the answer without waiting for a later
    // frame.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool /*enabled*/) override {}
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override {
        // One flat string per event lets a test compare name, parameter and value together, as in
        // "hook_lvl_completed hook_lvl=8".
        events.push_back(name + " " + parameterName + "=" + parameterValue);
    }
    std::vector<std::string> events;
};

/// Records every upgrade notification as "Coil 80" or "Hook 6".
class UpgradeListener : public engine::Component {
public:
    void OnUpgrade(game::EventHandler::Sender /*sender*/, const game::GameEventArgs& e) {
        // A notification without an item reads as "Coil" and one without a number as -1, so an
        // incomplete one shows up as a wrong string in the comparison instead of a null access.
        const UpgradeItems* item = e.ObjectAs<UpgradeItems>();
        heard.push_back(e.type + " " + (item && *item == UpgradeItems::Hook ? "Hook " : "Coil ") +
                        std::to_string(e.intParam.value_or(-1)));
    }
    std::vector<std::string> heard;
};

/// One upgrade line's button, clip and texts.
struct LineUi {
    engine::Button* button = nullptr;
    engine::ClipPlayer* clip = nullptr;
    engine::Text* price = nullptr;
    engine::Text* value = nullptr;
};

/// The upgrade panel as the play scene has it: the data manager, the scoreboard, the language, the
/// panel and the rod that loads it. `prepare` edits the fresh records before anything reads them.
class UpgradeScene {
public:
    // The initializers run in the order the members are declared further down: the data folder
    // must exist before the platform takes its prefs file from it, and the application takes the
    // platform, the clock and the folder's path. Reordering those members would hand out
    // unconstructed objects.
    explicit UpgradeScene(const std::function<void(game::DataManagerScript&)>& prepare = {})
        : platform(data.folder.File("prefs"), {"en"}),
          clock(1'700'000'000),
          app(platform, clock, {data.dataRoot, 1, 0.02f}) {
        engine::Log::Force(true);
        // The sink captures this and appends to a member, so it must be gone before the members
        // are; the destructor's body sees to that.
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { logged += std::string(text) + "\n"; });
        game::LocalizationManager::ResetClassState();
        engine::Scene& scene = app.GetScene();
        scene.Begin();
        manager = game::DataManagerScript::Instance();
        // 1000 covers each line's first price (100, 40 and 100), and the balances the tests expect
        // count down from it.
        manager->GameData.money = 1000.0;
        manager->GameData.Tutorial = false;
        if (prepare) prepare(*manager);
        scoreboard = &scene.Create("Scoreboard").Add<game::ScoreboardControl>();
        scoreboard->MoneyText = &scene.Create("MoneyText").Add<engine::Text>();
        // The language is set before the panel exists, so its first texts come from the load and
        // not from a language change.
        game::LocalizationManager::SetLocalization("English");

        engine::GameObject& panel = scene.Create("UpgradeButtons");
        upgrades = &panel.Add<UpgradeButtonsControl>();
        line = BuildLine(panel, "FishingLine");
        hook = BuildLine(panel, "Hook");
        offline = BuildLine(panel, "Offline");
        upgrades->FishingLineArray.Button = line.button;
        upgrades->FishingLineArray.AnimButton = line.clip;
        upgrades->FishingLineDescr = line.price;
        upgrades->FishingLineDepth = line.value;
        upgrades->HookArray.Button = hook.button;
        upgrades->HookArray.AnimButton = hook.clip;
        upgrades->HookDescr = hook.price;
        upgrades->HookDepth = hook.value;
        upgrades->OfflineArray.Button = offline.button;
        upgrades->OfflineArray.AnimButton = offline.clip;
        upgrades->OfflineDescr = offline.price;
        upgrades->OfflineProfit = offline.value;
        // The panel hides the objects in this list when it loads a record that is still in the
        // tutorial.
        for (engine::GameObject* object :
             {&line.button->GetGameObject(), &hook.button->GetGameObject(), &offline.button->GetGameObject()})
            upgrades->ActionButtonsGo.push_back(object);
        upgrades->analytics = &analytics;

        engine::GameObject& pointer = scene.Create("TutorialPointer");
        tutorialAnim = &pointer.Add<engine::ClipPlayer>();
        // This clip is built in memory, not read from the data folder. It loops, so it cannot run
        // out by itself, and a test that finds it stopped knows that a purchase stopped it.
        engine::AnimationClip pointing;
        pointing.name = "ButtonUpgrade";
        pointing.duration = 1.0f;
        pointing.loop = true;
        tutorialAnim->AddClip(pointing);
        tutorialAnim->Play("ButtonUpgrade");
        upgrades->TutorialPointer = &pointer;
        upgrades->TutorialPointerAnim = tutorialAnim;

        listener = &scene.Create("Listener").Add<UpgradeListener>();
        // Bound before the first frame, so the listener also hears the two announcements made by
        // the load. Tests that count notifications therefore start from 2.
        upgrades->ProductToImprove.Add(game::EventHandler::Bind<&UpgradeListener::OnUpgrade>(*listener));

        rod = &scene.Create("Rod").Add<game::RodScript>();
        rod->UpgradeButtonsControlScript = upgrades;
        upgrades->Rod = rod;
        Frames(1);  // the panel's Start, then the rod's, which loads the panel
    }
    // The body runs while the application and its scene still exist. It puts the class-wide
    // language state and the log back, so that neither a language nor a sink pointing into this
    // scene reaches the next test.
    ~UpgradeScene() {
        game::LocalizationManager::ResetClassState();
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
        engine::Log::SetEnabled(true);
    }
    // The log sink holds this object's address, so a copy would leave the sink writing to the
    // wrong scene.
    UpgradeScene(const UpgradeScene&) = delete;
    UpgradeScene& operator=(const UpgradeScene&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(1.0 / 60.0, false);
    }
    // Setting the field alone notifies nobody. RefreshUI sends out the new balance, and the
    // buttons are judged again on that notification.
    void SetBalance(double balance) {
        scoreboard->ScoreTotalMoney = balance;
        scoreboard->RefreshUI();
    }
    game::GameDataScript& Record() { return manager->GameData; }

    SmallDataFolder data;
    engine::RecordingPlatform platform;
    engine::ManualClock clock;
    engine::Application app;
    std::string logged;
    RecordingAnalytics analytics;
    game::DataManagerScript* manager = nullptr;
    game::ScoreboardControl* scoreboard = nullptr;
    UpgradeButtonsControl* upgrades = nullptr;
    LineUi line, hook, offline;
    engine::ClipPlayer* tutorialAnim = nullptr;
    UpgradeListener* listener = nullptr;
    game::RodScript* rod = nullptr;

private:
    // Puts the button and its clip player on one child of the panel and each text on a child of
    // its own below that. The file named here holds the clip that the tests look for as
    // "ButtonPress".
    LineUi BuildLine(engine::GameObject& panel, const std::string& name) {
        engine::Scene& scene = app.GetScene();
        engine::GameObject& object = scene.Create(name, &panel);
        LineUi ui;
        ui.button = &object.Add<engine::Button>();
        ui.clip = &object.Add<engine::ClipPlayer>();
        ui.clip->clipFile = "clips/button_press.json";
        ui.price = &scene.Create(name + "Price", &object).Add<engine::Text>();
        ui.value = &scene.Create(name + "Value", &object).Add<engine::Text>();
        return ui;
    }
};

TEST(UpgradeButtonsControlTest, StartShowsEveryLineFromTheTablesAndTheSavedLevels) {
    UpgradeScene s;
    EXPECT_EQ(UpgradeButtonsControl::AllOfUpdates, 3);
    EXPECT_EQ(s.upgrades->scoreboard, s.scoreboard);
    EXPECT_EQ(s.scoreboard->MoneyText->text, "$1K") << "the panel's load is the balance's first display";
    const std::pair<const LineUi*, std::pair<const char*, const char*>> shown[] = {
        {&s.line, {"$100", "50 m"}}, {&s.hook, {"$40", "5 pcs"}}, {&s.offline, {"$100", "$78/min"}}};
    for (const auto& [ui, texts] : shown) {
        EXPECT_EQ(ui->price->text, texts.first);
        EXPECT_EQ(ui->value->text, texts.second);
        EXPECT_TRUE(ui->button->interactable);
    }
    EXPECT_FLOAT_EQ(s.upgrades->currentMoneyPerSec, 1.3f);
    const std::vector<std::string> announced = {"TypeFish Coil 50", "TypeFish Hook 5"};
    EXPECT_EQ(s.listener->heard, announced);
    EXPECT_TRUE(s.analytics.events.empty());
}

TEST(UpgradeButtonsControlTest, SavedLevelsAreShownAndAnnounced) {
    struct Case {
        int lineState;
        bool lineBought;
        int hookState;
        const char* linePrice;
        const char* lineValue;
        bool lineInteractable;
        const char* heardHook;
        bool logged;
    };
    // A state is a row index: 1 is the row 80,300 and so shows "80 m" and "$300". Indices outside
    // the table are pulled to its nearest end, so line state 7 reads as row 2 and hook state -3 as
    // row 0, which announces 5.
    const Case cases[] = {
        {1, false, 1, "$300", "80 m", true, "TypeFish Hook 6", false},
        {2, true, 2, "Improved", "120 m", false, "TypeFish Hook 8", false},
        // A save beyond the table is read as its last level, all bought, with one line in the log.
        {7, false, -3, "Improved", "120 m", false, "TypeFish Hook 5", true},
        // The last level without its flag (the table was made shorter): nothing is left to buy either.
        {2, false, 0, "Improved", "120 m", false, "TypeFish Hook 5", false},
    };
    for (const Case& c : cases) {
        UpgradeScene s([&c](game::DataManagerScript& manager) {
            manager.GameData.fishingLineState = c.lineState;
            manager.GameData.fishingLineProductsBuyed = c.lineBought;
            manager.GameData.hookState = c.hookState;
        });
        SCOPED_TRACE(c.lineState);
        EXPECT_EQ(s.line.price->text, c.linePrice);
        EXPECT_EQ(s.line.value->text, c.lineValue);
        // The balance is 1000 and the dearest step costs 300, so a button that is off here is off
        // because nothing is left to buy, not for lack of money.
        EXPECT_EQ(s.line.button->interactable, c.lineInteractable);
        // The size is asserted first because the next check reads index 1. The line is announced
        // at 0 and the hook at 1.
        ASSERT_EQ(s.listener->heard.size(), 2u);
        EXPECT_EQ(s.listener->heard[1], c.heardHook);
        EXPECT_EQ(s.logged.find("outside the table") != std::string::npos, c.logged) << s.logged;
    }
}

// Buys the line from 50 to 80 to 120 and then calls once more. The prices are 100 and 300, so the
// balance goes 1000, 900, 600 and stays there on the third call. A last level reached by purchase
// is expected as "120 M", while one loaded from a record reads "120 m".
TEST(UpgradeButtonsControlTest, FishingLinePurchasesUpToTheLastLevel) {
    UpgradeScene s;
    // Taken after the load, so the checks below measure what the purchases add, whatever values
    // the rod starts with.
    const float bottom = s.rod->AccelerationBottom;
    const float top = s.rod->AccelerationTop;
    const float braking = s.rod->DesiredBrakingDistance;
    struct Step {
        double balance;
        int state;
        const char* price;
        const char* value;
        bool interactable;
        const char* heard;
        std::vector<std::string> analytics;
    };
    const Step steps[] = {
        {900.0, 1, "$300", "80 m", true, "TypeFish Coil 80", {}},
        {600.0, 2, "Improved", "120 M", false, "TypeFish Coil 120", {"bobbin_lvl_completed bobbin_lvl=120"}},
        // No step is left: a call past the last level changes nothing.
        {600.0, 2, "Improved", "120 M", false, "TypeFish Coil 120", {"bobbin_lvl_completed bobbin_lvl=120"}},
    };
    int purchases = 0;
    for (const Step& step : steps) {
        s.upgrades->ImproveFishingLine(0);
        // Capped at 2 because the third call is no purchase; all expectations built on this count
        // must then stay where the second step left them.
        purchases = std::min(purchases + 1, 2);
        SCOPED_TRACE(step.state);
        EXPECT_DOUBLE_EQ(s.scoreboard->ScoreTotalMoney, step.balance);
        EXPECT_EQ(s.upgrades->FishingLineArray.State, step.state);
        EXPECT_EQ(s.Record().fishingLineState, step.state);
        EXPECT_EQ(s.Record().fishingLineProductsBuyed, step.state == 2);
        EXPECT_EQ(s.upgrades->FishingLineArray.AllProductsBuyed, step.state == 2);
        EXPECT_EQ(s.line.price->text, step.price);
        EXPECT_EQ(s.line.value->text, step.value);
        EXPECT_EQ(s.line.button->interactable, step.interactable);
        // The row just reached is the one marked as done: after the first purchase that is index
        // 1, the 80 row.
        EXPECT_TRUE(s.upgrades->FishingLineArray.CurrInfo[static_cast<std::size_t>(step.state)].done);
        EXPECT_EQ(s.listener->heard.back(), step.heard);
        // The 2 stands for the announcements of the load; after both purchases the count is 4 and
        // the third call leaves it there.
        EXPECT_EQ(s.listener->heard.size(), static_cast<std::size_t>(2 + purchases));
        EXPECT_EQ(s.analytics.events, step.analytics);
        // No frame runs inside this loop, so a clip started by one step is still playing at the
        // next.
        EXPECT_TRUE(s.line.clip->IsPlaying("ButtonPress"));

        const float n = static_cast<float>(purchases);
        // Each purchase adds 0.3 to both accelerations and 1 to the braking distance, so two give
        // 0.6 and 2. The comparison allows for rounding, since adding 0.3f twice need not equal
        // one multiplication. The record, however, must hold exactly the rod's values.
        EXPECT_FLOAT_EQ(s.rod->AccelerationBottom, bottom + 0.3f * n);
        EXPECT_FLOAT_EQ(s.rod->AccelerationTop, top + 0.3f * n);
        EXPECT_FLOAT_EQ(s.rod->DesiredBrakingDistance, braking + 1.0f * n);
        EXPECT_EQ(s.Record().accelerationBottom, s.rod->AccelerationBottom);
        EXPECT_EQ(s.Record().accelerationTop, s.rod->AccelerationTop);
        EXPECT_EQ(s.Record().requiredDistance, s.rod->DesiredBrakingDistance);
        EXPECT_EQ(s.upgrades->improveFishingLineIncreseNumber, 1 + purchases);
        EXPECT_EQ(s.manager->AchievData.ImproveFishingLineIncreseNumber, 1 + purchases)
            << "a new game's first purchase reports 1 and stores 2";
    }
    EXPECT_EQ(s.upgrades->HookArray.State, 0) << "the hook is a line of its own";
}

// The argument 1 picks the hook and 0 the fishing line. The two steps cost 40 and 60, which takes
// 1000 to 900. The first one sends no event; reaching the last row sends a single one with the new
// capacity.
TEST(UpgradeButtonsControlTest, HookPurchasesReportOnlyTheLastLevel) {
    UpgradeScene s([](game::DataManagerScript& manager) { manager.AchievData.ImproveHookIncreseNumber = 5; });
    const float braking = s.rod->DesiredBrakingDistance;
    s.upgrades->ImproveFishingLine(1);
    EXPECT_EQ(s.hook.price->text, "$60");
    EXPECT_EQ(s.hook.value->text, "6 pcs");
    EXPECT_TRUE(s.analytics.events.empty());
    s.upgrades->ImproveFishingLine(1);
    EXPECT_DOUBLE_EQ(s.scoreboard->ScoreTotalMoney, 900.0);
    EXPECT_EQ(s.hook.price->text, "Improved");
    EXPECT_EQ(s.hook.value->text, "8 pcs");
    EXPECT_FALSE(s.hook.button->interactable);
    EXPECT_EQ(s.Record().hookState, 2);
    EXPECT_TRUE(s.Record().hookProductsBuyed);
    EXPECT_EQ(s.rod->AvailableNumberOfFish, 8) << "the rod hears the new capacity";
    EXPECT_EQ(s.listener->heard.back(), "TypeFish Hook 8");
    const std::vector<std::string> logged = {"hook_lvl_completed hook_lvl=8"};
    EXPECT_EQ(s.analytics.events, logged);
    EXPECT_EQ(s.manager->AchievData.ImproveHookIncreseNumber, 7) << "counted on from the saved record";
    EXPECT_FLOAT_EQ(s.rod->DesiredBrakingDistance, braking) << "only the fishing line speeds the rod up";

    // An index with no line behind it must send no further event.
    s.upgrades->ImproveFishingLine(2);  // no such line
    EXPECT_EQ(s.analytics.events.size(), 1u);
}

// The language changes before the purchases, so the purchase itself has to write the German text;
// the language handler has no say in it.
TEST(UpgradeButtonsControlTest, TheHooksLastLevelReadsInTheCurrentLanguage) {
    UpgradeScene s;
    game::LocalizationManager::SetLocalization("German");
    s.upgrades->ImproveFishingLine(1);
    s.upgrades->ImproveFishingLine(1);
    EXPECT_TRUE(s.upgrades->HookArray.AllProductsBuyed);
    EXPECT_EQ(s.hook.value->text, "8 Stk");
}

TEST(UpgradeButtonsControlTest, ButtonsFollowTheBalance) {
    UpgradeScene s;
    struct Case {
        double balance;
        bool line, hook, offline;
    };
    // The first prices are 100 for the line, 40 for the hook and 100 for offline earnings. The
    // pairs 39 and 40, and 99 and 100, show that a balance equal to the price is enough. Going
    // back from 100 to 99 shows that buttons also switch off again.
    const Case cases[] = {{39.0, false, false, false}, {40.0, false, true, false}, {99.0, false, true, false},
                          {100.0, true, true, true},   {99.0, false, true, false}, {1e9, true, true, true}};
    for (const Case& c : cases) {
        s.SetBalance(c.balance);
        EXPECT_EQ(s.line.button->interactable, c.line) << c.balance;
        EXPECT_EQ(s.hook.button->interactable, c.hook) << c.balance;
        EXPECT_EQ(s.offline.button->interactable, c.offline) << c.balance;
    }
    // The lines go by the notified balance, the offline button by the scoreboard's.
    s.scoreboard->ScoreTotalMoney = 0.0;
    // Raised by hand to make the two sources differ: the notification says 100 while the
    // scoreboard holds 0. The line button accepts 100 and stays on; the offline button sees 0 and
    // goes off.
    s.scoreboard->CoinsUpdateAction.Raise(s.scoreboard,
                                          game::GameEventArgs("coinsUpdate", game::ObjectParam(100.0)));
    EXPECT_TRUE(s.line.button->interactable);
    EXPECT_FALSE(s.offline.button->interactable);

    // Bought-out lines stay off whatever the balance.
    s.SetBalance(1e9);
    // Two purchases exhaust the line and two exhaust offline earnings. The hook is left at its
    // first row, so it must still react when the balance is sent again.
    s.upgrades->ImproveFishingLine(0);
    s.upgrades->ImproveFishingLine(0);
    for (int i = 0; i < 2; ++i) s.upgrades->ImproveOfflineEarnings();
    s.SetBalance(2e9);
    EXPECT_FALSE(s.line.button->interactable);
    EXPECT_FALSE(s.offline.button->interactable);
    EXPECT_TRUE(s.hook.button->interactable);
}

// Prices of 100 and 140 take the balance from 1000 to 900 and 760. The text shows income per
// minute, so 2.2 becomes $132 and 2.5 becomes $150, while the event carries the amount per second.
// Unlike the line and the hook, each level is reported, not just the last.
TEST(UpgradeButtonsControlTest, OfflinePurchasesRaiseTheIncomeAndReportEveryLevel) {
    UpgradeScene s;
    struct Step {
        double balance;
        const char* price;
        const char* income;
        float perSecond;
        bool bought;
        const char* event;
    };
    const Step steps[] = {
        {900.0, "$140", "$132/min", 2.2f, false, "farm_lvl_completed farm_lvl=2.2"},
        {760.0, "Improved", "$150/min", 2.5f, true, "farm_lvl_completed farm_lvl=2.5"},
    };
    std::size_t purchases = 0;
    for (const Step& step : steps) {
        s.upgrades->ImproveOfflineEarnings();
        ++purchases;
        SCOPED_TRACE(purchases);
        EXPECT_DOUBLE_EQ(s.scoreboard->ScoreTotalMoney, step.balance);
        EXPECT_EQ(s.offline.price->text, step.price);
        EXPECT_EQ(s.offline.value->text, step.income);
        // Exact equality holds because the table's text and the literal here both become the same
        // nearest float.
        EXPECT_EQ(s.upgrades->currentMoneyPerSec, step.perSecond);
        EXPECT_EQ(s.Record().currentMoneyPerSec, step.perSecond);
        EXPECT_EQ(s.Record().offlineEarningState, static_cast<int>(purchases));
        EXPECT_EQ(s.Record().offlineProductsBuyed, step.bought);
        EXPECT_EQ(s.offline.button->interactable, !step.bought);
        ASSERT_EQ(s.analytics.events.size(), purchases);
        EXPECT_EQ(s.analytics.events.back(), step.event);
        EXPECT_EQ(s.manager->AchievData.ImproveOffline, static_cast<int>(purchases) + 1);
        EXPECT_TRUE(s.offline.clip->IsPlaying("ButtonPress"));
    }
    s.upgrades->ImproveOfflineEarnings();
    EXPECT_DOUBLE_EQ(s.scoreboard->ScoreTotalMoney, 760.0) << "nothing is left to buy";
    EXPECT_EQ(s.analytics.events.size(), 2u);
    EXPECT_EQ(s.listener->heard.size(), 2u) << "offline earnings are no equipment";

    // Switching the language after everything is bought must refill the income unit and also
    // replace the word that stands in for the price.
    game::LocalizationManager::SetLocalization("German");
    EXPECT_EQ(s.offline.value->text, "$150/Min");
    EXPECT_EQ(s.offline.price->text, "Verbessert");
}

// The hook is bought out first so that the switch meets both kinds of price text: the word, which
// is translated, and the line's "$100", which stays as it is.
TEST(UpgradeButtonsControlTest, LanguageChangesRefillTheTexts) {
    UpgradeScene s;
    s.upgrades->ImproveFishingLine(1);
    s.upgrades->ImproveFishingLine(1);
    game::LocalizationManager::SetLocalization("German");
    EXPECT_EQ(s.line.value->text, "Meter") << "a text without a placeholder is shown as it is";
    EXPECT_EQ(s.hook.value->text, "8 Stk");
    EXPECT_EQ(s.hook.price->text, "Verbessert");
    EXPECT_EQ(s.line.price->text, "$100");
    EXPECT_EQ(s.offline.value->text, "$78/Min");
    s.upgrades->ImproveFishingLine(0);
    EXPECT_EQ(s.line.value->text, "Meter");
    EXPECT_EQ(s.line.price->text, "$300");

    // Quitting leaves both notifications.
    s.app.Shutdown();
    game::LocalizationManager::SetLocalization("English");
    EXPECT_EQ(s.hook.value->text, "8 Stk");
    s.SetBalance(0.0);
    EXPECT_TRUE(s.line.button->interactable);
}

TEST(UpgradeButtonsControlTest, APanelGoneFromTheSceneLeavesTheLanguageNotification) {
    {
        UpgradeScene s;
        // Proves that the panel had subscribed; without this the later check for an empty list
        // would pass even if it never had.
        ASSERT_FALSE(game::LocalizationManager::OnChangeLocalization.Empty());
        s.app.GetScene().Destroy(s.upgrades->GetGameObject());
        // A frame runs before the check, so the handler has to be gone by the end of that frame,
        // not at the Destroy call itself.
        s.Frames(1);
        EXPECT_TRUE(game::LocalizationManager::OnChangeLocalization.Empty());
        s.SetBalance(5.0);  // would reach the destroyed panel
    }
    {
        // A bare scene that ends frees its components without destroying them one by one.
        tests::TestScene bare;
        bare.scene.Begin();
        // Nothing is wired to this panel: it has no buttons, texts, rod or scoreboard, and its
        // Start must still subscribe to the language.
        bare.scene.Create("UpgradeButtons").Add<UpgradeButtonsControl>();
        bare.Frames(1);
        ASSERT_FALSE(game::LocalizationManager::OnChangeLocalization.Empty());
    }
    EXPECT_TRUE(game::LocalizationManager::OnChangeLocalization.Empty());
    // No UpgradeScene stands around the second block, so the language state is reset by hand here.
    game::LocalizationManager::ResetClassState();
}

// Buying line or hook clears the flag in the record, stops the pointer's clip and hides the
// pointer; offline earnings do none of this. The purchases are called directly because the buttons
// are hidden at this point.
TEST(UpgradeButtonsControlTest, TheFirstEquipmentPurchaseEndsTheTutorial) {
    struct Case {
        const char* purchase;
        bool endsTutorial;
    };
    const Case cases[] = {{"line", true}, {"hook", true}, {"offline", false}};
    for (const Case& c : cases) {
        UpgradeScene s([](game::DataManagerScript& manager) { manager.GameData.Tutorial = true; });
        SCOPED_TRACE(c.purchase);
        for (const LineUi* ui : {&s.line, &s.hook, &s.offline})
            EXPECT_FALSE(ui->button->GetGameObject().ActiveSelf()) << "the buttons wait for the first catch";
        const std::string purchase = c.purchase;
        if (purchase == "offline")
            s.upgrades->ImproveOfflineEarnings();
        else
            s.upgrades->ImproveFishingLine(purchase == "line" ? 0 : 1);
        EXPECT_EQ(s.Record().Tutorial, !c.endsTutorial);
        EXPECT_EQ(s.tutorialAnim->IsPlaying("ButtonUpgrade"), !c.endsTutorial);
        EXPECT_EQ(s.upgrades->TutorialPointer->ActiveSelf(), !c.endsTutorial);
    }
}

// The quote is income per second times 7200. For 1.3f the nearest float to the product is exactly
// 9360, so computing in double would give a different number. The purchase raises the income to
// 2.2, but the stored quote stays at 9360 through the resume and changes with the next pause.
TEST(UpgradeButtonsControlTest, PauseQuotesTwoHoursOfIncomeInSinglePrecision) {
    UpgradeScene s;
    s.app.Pause(true);
    // 1.3f * 7200 is 9359.9996... in double precision.
    EXPECT_EQ(s.Record().CurrentMaxProfit, 9360.0);
    s.upgrades->ImproveOfflineEarnings();
    s.app.Pause(false);
    EXPECT_EQ(s.Record().CurrentMaxProfit, 9360.0) << "only going to the background quotes it";
    s.app.Pause(true);
    EXPECT_EQ(s.Record().CurrentMaxProfit, static_cast<double>(2.2f * 7200.0f));
}

}  // namespace
