/*
 * Runs the simulated ad network in a test scene at 60 fps and checks what its units report and
 * draw. Each test builds an AdWorld, creates units from the network, and steps frames so that load
 * delays and countdowns turn into exact frame counts. Unit callbacks append their names to a
 * Journal, so the order and number of entries are what most checks compare. Taps go through the
 * scene's input and the TapDispatcher, as a player's would. A journal is captured by reference and
 * a unit is tied to the world's network, so tests declare world, journal and unit in that order,
 * which destroys the unit first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/ads/SimulatedAdUnit.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::AdNetwork;
using sdk::AdUnit;
using sdk::SimulatedAdNetwork;
using Format = sdk::AdNetwork::Format;
using Journal = std::vector<std::string>;

// Settings copied onto the network before the scene begins. The defaults make a load succeed after
// 120 frames and a countdown last 300.
struct NetworkConfig {
    double loadDelay = 2.0;
    // At 1 or above a load fills and at 0 or below it does not, in both cases without a random
    // draw; values between take one draw per load.
    double fillRate = 1.0;
    double countdown = 5.0;
    // Left empty, the network counts as online; otherwise a false result makes the load fail
    // whatever the fill rate.
    std::function<bool()> online = {};
};

/// A scene at 60 fps with taps and the network on its own object, begun and one frame old.
class AdWorld {
public:
    explicit AdWorld(const NetworkConfig& config = {}) : taps(t.scene, t.input) {
        t.loop.AddSystem(taps);
        // The network is created and configured before Begin, so its first frame already runs with
        // the test's settings.
        network = &t.scene.Create("AdNetwork").Add<SimulatedAdNetwork>();
        network->loadDelay = config.loadDelay;
        network->fillRate = config.fillRate;
        network->countdown = config.countdown;
        network->online = config.online;
        t.scene.Begin();
        t.Frames(1);
    }
    // The body runs before the members are destroyed, so the scene's objects go while the
    // dispatcher and the input still exist.
    ~AdWorld() { t.scene.UnloadAll(); }
    // A copy's network pointer would still lead into the original's scene.
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;

    void Frames(int count) { t.Frames(count); }
    // Rounds to the nearest frame so that floating-point error cannot lose one: 0.5 s gives 30 and
    // 2.0 s gives 120.
    int FramesFor(double seconds) const { return static_cast<int>(std::lround(seconds * 60.0)); }

    /// A created unit whose callbacks write their names into `journal`.
    std::unique_ptr<AdUnit> Make(Format format, Journal& journal) {
        std::unique_ptr<AdUnit> unit = network->Create(format, "unit");
        unit->SetCallbacks(Recording(journal));
        return unit;
    }
    // The closures hold a reference to the journal, so it must outlive the unit they are given to.
    // Static, so that a test can alter the set before passing it on.
    static AdUnit::Callbacks Recording(Journal& journal) {
        return {.loaded = [&journal] { journal.push_back("loaded"); },
                .failedToLoad = [&journal] { journal.push_back("failedToLoad"); },
                .opening = [&journal] { journal.push_back("opening"); },
                .earnedReward = [&journal] { journal.push_back("earnedReward"); },
                .closed = [&journal] { journal.push_back("closed"); }};
    }
    // Needs a network that is online with a fill rate of 1. The journal gains "loaded", which
    // callers clear when they compare only what follows. A failed ASSERT leaves just this helper,
    // and the calling test goes on.
    void LoadFully(AdUnit& unit) {
        unit.Load();
        Frames(FramesFor(network->loadDelay));
        ASSERT_TRUE(unit.IsLoaded());
    }

    // Falls back to the origin when the object or its rectangle is missing, so Tap checks that the
    // object exists first.
    engine::Vec2 CentreOf(const std::string& name) const {
        const engine::GameObject* object = t.scene.Find(name);
        const engine::UIRect* rect = object ? object->Get<engine::UIRect>() : nullptr;
        return rect ? rect->CanvasBox().centre : engine::Vec2{};
    }
    /// Press and release on the named object's rectangle, one frame each, as a script's tap does.
    void Tap(const std::string& name) {
        ASSERT_NE(t.scene.Find(name), nullptr) << name;
        // Taken once, so press and release land on the same point even if the object moves or
        // disappears in between.
        const engine::Vec2 point = CentreOf(name);
        t.input.PointerDown(point);
        Frames(1);
        t.input.PointerUp(point);
        Frames(1);
    }

    // Must stay declared before taps, whose constructor takes this member's scene and input.
    tests::TestScene t;
    engine::TapDispatcher taps;
    SimulatedAdNetwork* network = nullptr;
};

TEST(SimulatedAdNetworkTest, ALoadResolvesAfterItsDelayOfFrames) {
    // The outcome is the one journal entry expected, and it also decides whether IsLoaded must be
    // true afterwards.
    struct Case {
        const char* name;
        NetworkConfig config;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        {"filled", {.loadDelay = 2.0}, "loaded"},
        {"short delay", {.loadDelay = 0.5}, "loaded"},
        {"online and filled", {.loadDelay = 1.0, .online = [] { return true; }}, "loaded"},
        {"no fill", {.loadDelay = 2.0, .fillRate = 0.0}, "failedToLoad"},
        {"offline", {.loadDelay = 1.0, .online = [] { return false; }}, "failedToLoad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld world(c.config);
        for (Format format : {Format::Rewarded, Format::Interstitial}) {
            Journal journal;
            std::unique_ptr<AdUnit> unit = world.Make(format, journal);
            unit->Load();
            // Stops one frame short to pin the exact frame: a 2 s delay is still silent after 119
            // frames and resolves in the 120th.
            world.Frames(world.FramesFor(c.config.loadDelay) - 1);
            EXPECT_TRUE(journal.empty());
            EXPECT_FALSE(unit->IsLoaded());
            world.Frames(1);
            EXPECT_EQ(journal, Journal{c.outcome});
            EXPECT_EQ(unit->IsLoaded(), std::string(c.outcome) == "loaded");
            world.Frames(60);
            EXPECT_EQ(journal.size(), 1u) << "a load resolves once";
        }
    }
}

TEST(SimulatedAdNetworkTest, TheLoadTimerRunsOnUnscaledTime) {
    AdWorld world({.loadDelay = 1.0});
    // Scaled time now stands still, so a timer that used it would never finish and the journal
    // would stay empty.
    world.t.scene.GetTime().SetTimeScale(0.0f);
    Journal journal;
    std::unique_ptr<AdUnit> unit = world.Make(Format::Rewarded, journal);
    unit->Load();
    world.Frames(60);
    EXPECT_EQ(journal, Journal{"loaded"});
}

// Replays the expected draws on a separate generator with the same seed, then compares the next
// number from both. An extra or missing draw in the network would shift the sequence and make the
// two differ.
TEST(SimulatedAdNetworkTest, EachUncertainFillIsOneDrawOfTheScenesGenerator) {
    constexpr int kLoads = 32;
    auto outcomes = [](std::uint32_t seed, double fillRate = 0.5) {
        AdWorld world({.loadDelay = 0.0, .fillRate = fillRate});
        // Seeded after the world is built, so draws made while it started up cannot affect the
        // comparison.
        world.t.scene.GetRandom().Seed(seed);
        std::string filled;
        for (int i = 0; i < kLoads; ++i) {
            Journal journal;
            std::unique_ptr<AdUnit> unit = world.Make(Format::Interstitial, journal);
            unit->Load();
            // With a delay of zero the load still resolves in a frame, not inside Load, so one
            // frame is needed before reading the result.
            world.Frames(1);
            filled += unit->IsLoaded() ? '1' : '0';
        }
        engine::Random alone(seed);
        const bool certain = fillRate <= 0.0 || fillRate >= 1.0;
        // At a rate of 0.5 this skips 32 draws, one per load. For a certain rate it skips none, so
        // the next number must be the seed's very first.
        for (int i = 0; i < kLoads && !certain; ++i) alone.Range(0, 1 << 24);
        EXPECT_EQ(world.t.scene.GetRandom().Range(0, 1 << 30), alone.Range(0, 1 << 30))
            << "fill rate " << fillRate << ": one draw per uncertain load, none elsewhere";
        return filled;
    };
    const std::string first = outcomes(11);
    EXPECT_EQ(first, outcomes(11)) << "the same seed fills the same loads";
    // A mix of both outcomes shows that the rate of 0.5 really is drawn, and not rounded to a
    // constant result.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first, outcomes(12));
    EXPECT_EQ(outcomes(11, 1.0), std::string(kLoads, '1'));
    EXPECT_EQ(outcomes(11, 0.0), std::string(kLoads, '0'));
}

TEST(SimulatedAdNetworkTest, TheRewardIsEarnedOnlyWhenTheCountdownEndedBeforeTheClose) {
    struct Case {
        const char* name;
        Format format;
        // With 298, the press takes frame 299 and the release closes the ad before the Update of
        // frame 300, so there is no reward. With 299, the press frame is frame 300 and earns it
        // before the release.
        int framesBeforeTap;  // the tap adds a press frame, then lands before the release frame's Update
        Journal expected;
    };
    // A 5 s countdown ends in the Update of the 300th frame after Show.
    const std::vector<Case> cases = {
        {"rewarded closed early", Format::Rewarded, 60, {"opening", "closed"}},
        {"rewarded closed in the frame it would end", Format::Rewarded, 298, {"opening", "closed"}},
        {"rewarded watched to the end", Format::Rewarded, 299, {"opening", "earnedReward", "closed"}},
        {"rewarded left open long", Format::Rewarded, 900, {"opening", "earnedReward", "closed"}},
        {"interstitial closed at once", Format::Interstitial, 0, {"opening", "closed"}},
        {"interstitial left open long", Format::Interstitial, 900, {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld world;
        Journal journal;
        std::unique_ptr<AdUnit> unit = world.Make(c.format, journal);
        world.LoadFully(*unit);
        // Drops the "loaded" entry, so the expected journals start at "opening".
        journal.clear();

        unit->Show();
        EXPECT_EQ(journal, Journal{"opening"}) << "opening comes from Show itself";
        EXPECT_TRUE(unit->IsShowing());
        EXPECT_FALSE(unit->IsLoaded()) << "a shown advertisement is used up";
        world.Frames(c.framesBeforeTap);
        world.Tap(SimulatedAdNetwork::kCloseButtonName);

        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(unit->IsShowing());
        EXPECT_EQ(world.t.scene.Find(SimulatedAdNetwork::kCloseButtonName), nullptr);
        EXPECT_EQ(world.t.scene.Find("AdOverlay"), nullptr);
        // The advertisement was used up by the first showing, so without another load this must
        // add no entry.
        unit->Show();
        EXPECT_EQ(journal, c.expected) << "a closed unit does not show again";
    }
}

TEST(SimulatedAdNetworkTest, TheCountdownTextCountsDownThenSaysTheRewardIsEarned) {
    AdWorld world({.countdown = 2.0});
    Journal journal;
    std::unique_ptr<AdUnit> unit = world.Make(Format::Rewarded, journal);
    world.LoadFully(*unit);
    unit->Show();
    // Returns a marker when the object or its text is missing, so an absent countdown is not
    // mistaken for an empty one.
    auto countdown = [&world] {
        const engine::GameObject* object = world.t.scene.Find("AdCountdown");
        const engine::Text* text = object ? object->Get<engine::Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    };
    EXPECT_EQ(countdown(), "Reward in 2 s");
    // 61 frames leave 2 - 61/60, about 0.98 s, and 60 more pass the end at frame 120. Going one
    // frame beyond each whole second keeps the checks off the exact boundary.
    world.Frames(61);
    EXPECT_EQ(countdown(), "Reward in 1 s");
    world.Frames(60);
    EXPECT_EQ(countdown(), "Reward earned");
}

TEST(SimulatedAdNetworkTest, ThePlaceholderSaysTheTextsGivenForEachShowing) {
    AdWorld world({.countdown = 2.0});
    std::string language = "de";
    // Reads the language at the time of the call, so the expected strings reveal when the network
    // asked for its texts.
    world.network->texts = [&language] {
        return SimulatedAdNetwork::Texts{.title = language + " title",
                                         .rewardedCopy = language + " video",
                                         .interstitialCopy = language + " message",
                                         .rewardIn = language + " {0} s left",
                                         .rewardEarned = language + " earned",
                                         .close = language + " close"};
    };
    Journal journal;
    std::unique_ptr<AdUnit> video = world.Make(Format::Rewarded, journal);
    // DumpState is reached through the concrete type. The pointer does not own the unit and is
    // valid only while video holds it.
    auto* shown = static_cast<sdk::SimulatedAdUnit*>(video.get());
    world.LoadFully(*video);
    EXPECT_FALSE(shown->DumpState().contains("texts")) << "no placeholder before the showing";
    video->Show();
    language = "ru";  // a change during the showing waits for the next one
    const nlohmann::json texts = {{"AdTitle", "de title"},
                                  {"AdCopy", "de video"},
                                  {"AdCountdown", "de 2 s left"},
                                  {"AdCloseLabel", "de close"}};
    EXPECT_EQ(shown->DumpState()["texts"], texts);
    // The text changes to its earned form after the language did, yet must still be German: the
    // whole set is fixed when the showing starts.
    world.Frames(121);
    EXPECT_EQ(shown->DumpState()["texts"]["AdCountdown"], "de earned");
    world.Tap(SimulatedAdNetwork::kCloseButtonName);
    EXPECT_FALSE(shown->DumpState().contains("texts"));

    std::unique_ptr<AdUnit> interstitial = world.Make(Format::Interstitial, journal);
    world.LoadFully(*interstitial);
    interstitial->Show();
    // This showing began after the switch to "ru", so the texts must have been asked for again
    // rather than kept from the first unit.
    const nlohmann::json next = static_cast<sdk::SimulatedAdUnit*>(interstitial.get())->DumpState()["texts"];
    EXPECT_EQ(next["AdTitle"], "ru title");
    EXPECT_EQ(next["AdCopy"], "ru message");
    EXPECT_EQ(next["AdCountdown"], "") << "an interstitial has no countdown";
}

TEST(SimulatedAdNetworkTest, TheOverlayTakesTapsBeforeEverythingDrawnUnderIt) {
    AdWorld world;
    Journal journal;
    std::unique_ptr<AdUnit> unit = world.Make(Format::Interstitial, journal);
    world.LoadFully(*unit);
    journal.clear();
    unit->Show();

    // A full-screen button of the game made after the overlay, on a layer of its own windows.
    int gameTaps = 0;
    engine::GameObject& game = world.t.scene.Create("GameButton");
    game.Add<engine::UIRect>().Stretch();
    // Both the later creation and the raised layer would favour this button if the overlay did not
    // outrank them.
    game.Add<engine::Image>().layer = engine::Image::kInterfaceLayer + 200;
    game.Add<engine::Button>().AddListener([&gameTaps] { ++gameTaps; });
    world.Frames(1);

    const engine::GameObject* close = world.t.scene.Find(SimulatedAdNetwork::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(world.taps.HitTest(world.CentreOf(SimulatedAdNetwork::kCloseButtonName)).buttonObjectId,
              close->Id());
    // A point away from the close button, where the overlay has nothing to press but must still
    // stop the tap.
    const engine::TapDispatcher::Target elsewhere = world.taps.HitTest({540.0f, 1500.0f});
    EXPECT_TRUE(elsewhere.blocked) << "the dark background keeps taps from the game";

    // Taps the centre of the overlay, which must neither reach the game nor close the
    // advertisement.
    world.Tap("AdOverlay");
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(journal, (Journal{"opening"}));
    world.Tap(SimulatedAdNetwork::kCloseButtonName);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(journal, (Journal{"opening", "closed"}));
    world.Tap("GameButton");
    EXPECT_EQ(gameTaps, 1) << "the game gets its taps back once the overlay is gone";
}

// Destroying a unit is a silent cancel: no "closed" or "failedToLoad" follows, even when the
// reward was already earned.
TEST(SimulatedAdNetworkTest, ADroppedUnitCancelsWithoutCallbacks) {
    enum class DropWhen { Loading, Showing, ShowingAfterEarning };
    for (DropWhen when : {DropWhen::Loading, DropWhen::Showing, DropWhen::ShowingAfterEarning}) {
        SCOPED_TRACE(static_cast<int>(when));
        AdWorld world({.countdown = 1.0});
        Journal journal;
        std::unique_ptr<AdUnit> unit = world.Make(Format::Rewarded, journal);
        unit->Load();
        if (when != DropWhen::Loading) {
            world.Frames(world.FramesFor(2.0));
            unit->Show();
            // The countdown is 60 frames long, so 30 stops halfway through it and 90 is well past
            // the reward.
            world.Frames(when == DropWhen::ShowingAfterEarning ? 90 : 30);
        }
        const Journal before = journal;
        unit.reset();
        // The network forgets the unit as soon as it is destroyed, while the overlay is looked for
        // a frame later.
        EXPECT_EQ(world.network->LiveUnits(), 0u);
        world.Frames(1);
        EXPECT_EQ(world.t.scene.Find("AdOverlay"), nullptr);
        // Ten seconds outlast both the 2 s load and the 1 s countdown, so a timer left running
        // would show up in the journal.
        world.Frames(600);
        EXPECT_EQ(journal, before);
    }
}

TEST(SimulatedAdNetworkTest, CallbacksMayDropOrReplaceTheirOwnUnit) {
    // Each case drops (or replaces) the unit from inside one callback; ASan catches any touch after.
    for (const char* dropIn : {"loaded", "failedToLoad", "opening", "earnedReward", "closed"}) {
        SCOPED_TRACE(dropIn);
        const bool fails = std::string(dropIn) == "failedToLoad";
        AdWorld world({.loadDelay = 1.0, .fillRate = fails ? 0.0 : 1.0, .countdown = 1.0});
        Journal journal;
        std::unique_ptr<AdUnit> unit = world.network->Create(Format::Rewarded, "unit");
        AdUnit::Callbacks callbacks = AdWorld::Recording(journal);
        // Assigning to unit destroys the one whose callback is running; a replacement is created
        // before the old one goes. It gets plain recording callbacks, since a wrapped one would
        // replace itself again at each failure.
        auto drop = [&unit, &world, &journal, fails] {
            // Replacing: the new unit starts loading at once, as a retry after a failure does.
            unit = fails ? world.network->Create(Format::Rewarded, "retry") : nullptr;
            if (unit) {
                unit->SetCallbacks(AdWorld::Recording(journal));
                unit->Load();
            }
        };
        auto wrap = [&drop](std::function<void()>& slot) {
            // Copies the original callback before overwriting the slot, so the entry is recorded
            // first and the unit dropped last. drop is held by reference and lives in the test, so
            // it outlasts the unit's own callbacks.
            slot = [record = slot, &drop] {
                record();
                drop();
            };
        };
        const std::string which = dropIn;
        if (which == "loaded") wrap(callbacks.loaded);
        if (which == "failedToLoad") wrap(callbacks.failedToLoad);
        if (which == "opening") wrap(callbacks.opening);
        if (which == "earnedReward") wrap(callbacks.earnedReward);
        if (which == "closed") wrap(callbacks.closed);
        unit->SetCallbacks(callbacks);

        unit->Load();
        world.Frames(60);
        // The unit may be gone by now, so each later step checks it first. A unit dropped in
        // "loaded" skips the showing, and one dropped in "opening" disappears inside this Show
        // call.
        if (unit && unit->IsLoaded()) unit->Show();
        // Covers the 60-frame countdown. In the failure case it also covers the replacement's
        // 60-frame load, which started when the first one failed.
        world.Frames(90);
        if (unit && unit->IsShowing()) world.Tap(SimulatedAdNetwork::kCloseButtonName);
        world.Frames(2);

        EXPECT_EQ(journal.back(), which) << "nothing after the dropping callback";
        EXPECT_EQ(world.t.scene.Find("AdOverlay"), nullptr);
        if (fails) {
            ASSERT_NE(unit, nullptr);
            // The second failure is already recorded; the extra second shows that no third load
            // follows.
            world.Frames(60);
            EXPECT_EQ(journal, (Journal{"failedToLoad", "failedToLoad"}))
                << "the replacement loads on its own";
        }
    }
}

// Destroys the network while one unit is showing and another is loading. Both units stay valid
// objects but make no more callbacks, not even "closed" or "failedToLoad".
TEST(SimulatedAdNetworkTest, UnitsOutlivingTheNetworkGoQuiet) {
    AdWorld world;
    Journal journal;
    std::unique_ptr<AdUnit> showing = world.Make(Format::Rewarded, journal);
    world.LoadFully(*showing);
    showing->Show();
    std::unique_ptr<AdUnit> loading = world.Make(Format::Interstitial, journal);
    loading->Load();
    // world.network dangles once the object is destroyed, so nothing below may use it.
    world.t.scene.Destroy(world.network->GetGameObject());
    world.Frames(1);

    EXPECT_EQ(world.t.scene.Find("AdOverlay"), nullptr);
    EXPECT_FALSE(showing->IsShowing());
    // A load asked of a unit without its network must do nothing; 300 frames would be enough for
    // the 2 s delay to run out.
    loading->Load();
    world.Frames(300);
    EXPECT_EQ(journal, (Journal{"loaded", "opening"}));
    // Destroyed here, while the world is still alive, to exercise unit destruction without a
    // network.
    showing.reset();
    loading.reset();
}

TEST(SimulatedAdNetworkTest, TheDumpListsTheConfigurationAndTheLiveUnits) {
    AdWorld world({.loadDelay = 1.0, .fillRate = 0.25, .online = [] { return false; }});
    Journal journal;
    std::unique_ptr<AdUnit> first = world.Make(Format::Rewarded, journal);
    std::unique_ptr<AdUnit> second = world.Make(Format::Interstitial, journal);
    first->Load();
    const nlohmann::json dump = world.network->DumpState();
    EXPECT_EQ(dump["fillRate"], 0.25);
    EXPECT_EQ(dump["online"], false);
    // Creating a unit does not count as a load: two exist, but only the first has started one.
    EXPECT_EQ(dump["loadsStarted"], 1);
    ASSERT_EQ(dump["units"].size(), 2u);
    EXPECT_EQ(dump["units"][0]["format"], "rewarded");
    // Being offline does not fail the load at once; the unit stays in this state until the delay
    // has passed.
    EXPECT_EQ(dump["units"][0]["state"], "loading");
    EXPECT_EQ(dump["units"][1]["state"], "idle");
    EXPECT_TRUE(dump["onScreen"].is_null());
    world.Frames(world.FramesFor(1.0));
    // The first load has resolved by now. Changing the public fields on the running network is
    // enough for the second load to succeed.
    world.network->online = {};
    world.network->fillRate = 1.0;
    second->Load();
    world.Frames(world.FramesFor(1.0));
    ASSERT_TRUE(second->IsLoaded());
    second->Show();
    EXPECT_EQ(world.network->DumpState()["onScreen"]["format"], "interstitial");
}

}  // namespace
