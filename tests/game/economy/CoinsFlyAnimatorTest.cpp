/*
 * Flies coins from a button to the balance display and checks, frame by frame, when they leave,
 * shrink and return to the pool, and when the caller is told. CoinScene wires the animator, its
 * pool of coins and a silent audio backend, begins the scene and runs one frame before a test
 * calls FlyCoins. Time is counted in frames, 60 to the second, so a full flight of five coins ends
 * 96 frames after the call. The variations are overlapping flights, sound or callback left out,
 * missing references and an animator destroyed in mid-flight.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantsManager.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/ui/AudioManager.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::UIRect;
using engine::Vec2;
using game::CoinsFlyAnimator;

// The two points differ on both axes, so a coin left at the wrong end cannot pass the position
// checks.
constexpr Vec2 kFrom{300.0f, 1500.0f};
constexpr Vec2 kBalance{900.0f, 100.0f};
// A scale other than one shows that the shrink is relative to the template's scale: a coin ends at
// 1.5 * 0.8 = 1.2, not at 0.8.
constexpr Vec2 kCoinScale{1.5f, 1.5f};

/// A play screen with the animator, a sell button, the balance display and the audio manager.
struct CoinScene {
    struct Options {
        bool sound = true;
        bool coinTemplate = true;
        bool destination = true;
    };

    // The initialiser asks audioFolder for a path, so audioFolder must stay declared before audio;
    // members are constructed in declaration order.
    explicit CoinScene(Options options) : audio(AudioFolder(audioFolder)) {
        engine::Scene& scene = t.app.GetScene();
        t.app.SetAudio(audio);
        // Both settings are stored as 1 for on and -1 for off, and are in place before the audio
        // manager is created.
        t.app.Settings().SetInt(game::ConstantsManager::SOUND_KEY, options.sound ? 1 : -1);
        t.app.Settings().SetInt(game::ConstantsManager::MUSIC_KEY, -1);
        game::AudioManager& manager = scene.Create("AudioManager").Add<game::AudioManager>();
        manager.AudioFilesDatabase = {"Catch", "Coin"};
        for (int i = 0; i < 3; ++i)
            manager.SoundSource.push_back(
                &scene.Create("Channel", &manager.GetGameObject()).Add<engine::AudioSource>());

        from = &scene.Create("SellButton");
        from->Add<UIRect>().Place({0.0f, 0.0f}, kFrom, {200.0f, 100.0f});
        GameObject& balance = scene.Create("Balance");
        balance.Add<UIRect>().Place({0.0f, 0.0f}, kBalance, {300.0f, 80.0f});

        GameObject& object = scene.Create("CoinsFlyAnimator");
        object.Add<UIRect>().Stretch();
        animator = &object.Add<CoinsFlyAnimator>();
        animator->CurrentEase = engine::Ease::QuadInOut;
        if (options.destination) animator->DestinationPoint = &balance;
        // The template is called with the parent for the new coin. Each coin needs a UIRect,
        // because CentreOf reads it without a check.
        if (options.coinTemplate)
            animator->CoinTemplate = [&scene](GameObject& parent) -> GameObject& {
                GameObject& coin = scene.Create("Coin", &parent);
                coin.Add<UIRect>().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {64.0f, 64.0f});
                coin.Add<engine::Image>().sprite = "ui/coin";
                coin.GetTransform().SetLocalScale(kCoinScale);
                return coin;
            };
        // The scene begins only after every reference is set. One frame later the pool already
        // holds five inactive coins, which the first test relies on.
        scene.Begin();
        t.Frames(1);
    }

    static std::string AudioFolder(const tests::TempFolder& folder) {
        std::filesystem::create_directories(folder.File("audio"));
        return folder.File("audio");
    }

    const std::vector<GameObject*>& Coins() const {
        // The function returns a reference, so the case without a pool needs an empty vector that
        // outlives the call.
        static const std::vector<GameObject*> none;
        return animator->coinsPool ? animator->coinsPool->InstantiatedObjects() : none;
    }
    // A coin counts as flying while it is active; those waiting in the pool are inactive.
    int CoinsInFlight() const {
        return static_cast<int>(std::count_if(Coins().begin(), Coins().end(),
                                              [](const GameObject* coin) { return coin->ActiveSelf(); }));
    }
    int CoinSounds() const {
        return static_cast<int>(std::count_if(audio.Recent().begin(), audio.Recent().end(),
                                              [](const auto& request) { return request.name == "Coin"; }));
    }

    // The audio outlives the application, whose sources stop their sounds when they go.
    tests::TempFolder audioFolder;
    engine::SilentAudio audio;
    tests::GameFixture t;
    // The scene owns both objects. Once the animator's object is destroyed this pointer must not
    // be followed, and that rules out Coins() and CoinsInFlight() as well.
    GameObject* from = nullptr;
    CoinsFlyAnimator* animator = nullptr;
};

Vec2 CentreOf(const GameObject& coin) {
    return coin.Get<UIRect>()->CanvasBox().centre;
}

TEST(CoinsFlyAnimator, CoinsLeaveApartFlyOneSecondShrinkAndTheCallerHearsAt96Frames) {
    CoinScene s({});
    ASSERT_EQ(s.Coins().size(), 5u);
    EXPECT_EQ(s.animator->startScale, kCoinScale);
    EXPECT_EQ(s.CoinsInFlight(), 0);

    int calls = 0;
    int calledAtFrame = -1;
    // The callback captures this counter by reference, so it records the frame being run when the
    // flight completes.
    int frame = 0;
    s.animator->FlyCoins(
        s.from,
        [&] {
            ++calls;
            calledAtFrame = frame;
        },
        1.0f);
    // Coin k leaves 9k frames (0.15 k s) after the call and is back in the pool 60 frames later.
    const std::map<int, int> inFlight = {{0, 1},  {8, 1},  {9, 2},  {17, 2}, {18, 3}, {27, 4}, {36, 5},
                                         {59, 5}, {60, 4}, {68, 4}, {69, 3}, {95, 1}, {96, 0}};
    // The first coin of the pool leaves within the FlyCoins call itself, so it stands at the start
    // point before any frame has run.
    GameObject& first = *s.Coins()[0];
    EXPECT_EQ(CentreOf(first), kFrom);
    // Frame 0 is checked without advancing, to see the state straight after the call. Frames
    // absent from the map have no count checked.
    for (frame = 0; frame <= 120; ++frame) {
        if (frame > 0) s.t.Frames(1);
        if (const auto expected = inFlight.find(frame); expected != inFlight.end()) {
            EXPECT_EQ(s.CoinsInFlight(), expected->second) << "frame " << frame;
        }
        if (frame == 30) {
            EXPECT_EQ(first.GetTransform().LocalScale(), kCoinScale) << "no shrink before half way";
        }
        // Three quarters of the way through, the scale lies strictly between the full 1.5 and the
        // final 1.2, so the shrink is gradual and not a jump.
        if (frame == 45) {
            EXPECT_LT(first.GetTransform().LocalScale().x, kCoinScale.x);
            EXPECT_GT(first.GetTransform().LocalScale().x, kCoinScale.x * 0.8f);
        }
        if (frame == 60) {
            EXPECT_FALSE(first.ActiveSelf());
            EXPECT_NEAR(CentreOf(first).x, kBalance.x, 1e-3f);
            EXPECT_NEAR(CentreOf(first).y, kBalance.y, 1e-3f);
            EXPECT_EQ(first.GetTransform().LocalScale(), kCoinScale * 0.8f);
        }
        // The last of the five coins leaves at frame 36 and lands at 96, so it is still in the air
        // here.
        if (frame == 95) {
            EXPECT_EQ(calls, 0) << "not before the last coin has arrived";
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAtFrame, 96);
    EXPECT_EQ(s.Coins().size(), 5u) << "one flight needs no more coins than the pool has";
    // The sound belongs to the flight, not to each coin: five coins, one request.
    EXPECT_EQ(s.CoinSounds(), 1);
}

TEST(CoinsFlyAnimator, OverlappingFlightsShareThePoolGrowItAndEachCompletesOnce) {
    CoinScene s({});
    std::vector<std::pair<char, int>> calls;
    int frame = 0;
    s.animator->FlyCoins(
        s.from, [&] { calls.emplace_back('A', frame); }, 1.0f);
    for (frame = 1; frame <= 150; ++frame) {
        s.t.Frames(1);
        // The second flight starts after frame 12 has run, so it completes at 12 + 96 = 108,
        // unaffected by the first.
        if (frame == 12)
            s.animator->FlyCoins(
                s.from, [&] { calls.emplace_back('B', frame); }, 1.0f);
    }
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'A', 96}, {'B', 108}}));
    // Ten coins in the air at once at most (A's first lands at frame 60, B's last leaves at 48).
    EXPECT_EQ(s.Coins().size(), 10u);
    EXPECT_EQ(s.CoinsInFlight(), 0);
    EXPECT_EQ(s.CoinSounds(), 2);

    // The grown pool serves the next flight without growing again.
    s.animator->FlyCoins(s.from, {}, 1.0f);
    s.t.Frames(120);
    EXPECT_EQ(s.Coins().size(), 10u);
}

TEST(CoinsFlyAnimator, SoundAndCompletionAreOptionalTheFlightIsTheSame) {
    const struct {
        bool sound;
        bool callback;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", callback " << c.callback);
        CoinScene s({.sound = c.sound});
        int calls = 0;
        // A lambda and nullptr have no common type, so the lambda is wrapped in std::function to
        // let the conditional compile.
        s.animator->FlyCoins(s.from, c.callback ? std::function<void()>([&calls] { ++calls; }) : nullptr,
                             1.0f);
        // At frame 36 the last coin has just left and the first does not land until 60, so all
        // five are up; 60 frames later the last one is back.
        s.t.Frames(36);
        EXPECT_EQ(s.CoinsInFlight(), 5);
        s.t.Frames(60);
        EXPECT_EQ(s.CoinsInFlight(), 0);
        // The extra half second would expose a callback or a sound that came late or a second
        // time.
        s.t.Frames(30);
        EXPECT_EQ(calls, c.callback ? 1 : 0);
        EXPECT_EQ(s.CoinSounds(), c.sound ? 1 : 0);
    }
}

// With a reference missing no coin is left flying, yet the caller is still told at frame 96, so
// whatever waits for the callback is not held up.
TEST(CoinsFlyAnimator, MissingSceneReferencesStillCompleteOnTime) {
    const struct {
        const char* what;
        CoinScene::Options options;
        bool from;
    } cases[] = {
        {"no coin template", {.coinTemplate = false}, true},
        {"no destination", {.destination = false}, true},
        {"no start point", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoinScene s(c.options);
        int calledAtFrame = -1;
        int frame = 0;
        s.animator->FlyCoins(
            c.from ? s.from : nullptr, [&] { calledAtFrame = frame; }, 1.0f);
        for (frame = 1; frame <= 100; ++frame) s.t.Frames(1);
        EXPECT_EQ(calledAtFrame, 96);
        EXPECT_EQ(s.CoinsInFlight(), 0);
    }
}

TEST(CoinsFlyAnimator, CoinsOfADestroyedAnimatorStopSafely) {
    CoinScene s({});
    int calls = 0;
    s.animator->FlyCoins(
        s.from, [&calls] { ++calls; }, 1.0f);
    // By frame 40 all five coins are in the air, so the animator goes while each of them is still
    // moving. The 120 frames that follow run well past frame 96, where the callback would have
    // come.
    s.t.Frames(40);
    s.t.app.GetScene().Destroy(s.animator->GetGameObject());
    s.t.Frames(120);
    EXPECT_EQ(calls, 0) << "the flight ended with its owner";
}

}  // namespace
