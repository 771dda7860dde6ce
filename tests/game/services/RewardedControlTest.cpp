/*
 * Drives a rewarded-video control through a simulated ad network, frame by frame, and checks when
 * subscribers are told of a reward, when a playing video may be replaced and when the
 * no-connection window is requested. Each test adds the control to a scene, calls Begin, and then
 * advances frames so that loading and the reward countdown can run. Subscribers are told only when
 * the video closes, so the tests read the results on both sides of TapClose.
 */
#include "game/services/RewardedControl.h"
#include "tests/game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::RewardedControl;
using tests::AdSceneFixture;

// The fixture's network loads in 1 s (60 frames) and counts a reward down from 2 s (120 frames).
constexpr int kLoadFrames = 60;
constexpr int kCountdownFrames = 120;

TEST(RewardedControlTest, SubscribersAreToldOncePerEarnedReward) {
    AdSceneFixture ads({});
    auto& rewarded = ads.Add<RewardedControl>("RewardedControl");
    ads.Begin();
    EXPECT_EQ(RewardedControl::Instance, &rewarded);
    std::vector<std::string> told;
    rewarded.NotifyRewarded.Add([&told] { told.push_back("first"); });
    rewarded.NotifyRewarded.Add([&told] { told.push_back("second"); });

    struct Showing {
        const char* name;
        int watchFrames;
        std::vector<std::string> toldAfterClose;
    };
    // The expected lists are cumulative, because told is not cleared between showings: two
    // entries, still two after the early close, then four.
    const std::vector<Showing> showings = {
        {"watched to the end", kCountdownFrames + 30, {"first", "second"}},
        {"closed early", 30, {"first", "second"}},
        {"watched to the end again", kCountdownFrames + 30, {"first", "second", "first", "second"}},
    };
    for (const Showing& showing : showings) {
        SCOPED_TRACE(showing.name);
        ads.Frames(kLoadFrames);
        ASSERT_TRUE(rewarded.IsLoaded());
        rewarded.ShowRewardedAdsToUser();
        ASSERT_TRUE(ads.Showing());
        ads.Frames(showing.watchFrames);
        EXPECT_EQ(rewarded.userEarnedRewarded, showing.watchFrames >= kCountdownFrames);
        // In a showing that earned its reward, the two calls it will cause are still outstanding.
        // In the third showing that is 4 - 2 = 2 entries before the close.
        EXPECT_EQ(told.size(), showing.toldAfterClose.size() - (rewarded.userEarnedRewarded ? 2 : 0))
            << "nobody is told before the video closes";
        const std::uint64_t loads = ads.network->LoadsStarted();

        ads.TapClose();
        EXPECT_EQ(told, showing.toldAfterClose);
        EXPECT_FALSE(rewarded.userEarnedRewarded);
        EXPECT_FALSE(ads.Showing());
        EXPECT_EQ(ads.network->LoadsStarted(), loads) << "a closed video is not reloaded here";
        // Closing starts no load, so without this request the next round would find no loaded
        // video after its 60 frames.
        rewarded.RequestRewarded();  // as the sell dialog's check does
    }
}

TEST(RewardedControlTest, AReloadWhileTheVideoIsOnScreenKeepsItsReward) {
    AdSceneFixture ads({});
    auto& rewarded = ads.Add<RewardedControl>("RewardedControl");
    ads.Begin();
    int told = 0;
    rewarded.NotifyRewarded.Add([&told] { ++told; });
    ads.Frames(kLoadFrames);
    rewarded.ShowRewardedAdsToUser();
    ads.Frames(30);

    // The sell dialog's periodic check finds no loaded video while this one plays.
    ASSERT_FALSE(rewarded.IsLoaded());
    rewarded.RequestRewarded();
    EXPECT_TRUE(ads.Showing());
    EXPECT_TRUE(rewarded.IsShowing());
    // With the 30 frames before the reload the video has played 150 frames, past its 120-frame
    // countdown. The same 120 frames also cover the 60 that the new video needs to load.
    ads.Frames(kCountdownFrames);
    ads.TapClose();

    EXPECT_EQ(told, 1);
    EXPECT_FALSE(rewarded.IsShowing());
    EXPECT_TRUE(rewarded.IsLoaded()) << "the new video loaded meanwhile";
    EXPECT_EQ(ads.network->LiveUnits(), 1u) << "the replaced video is let go once closed";
}

TEST(RewardedControlTest, AskingToShowWithoutALoadedVideoOpensNoInternetConnection) {
    struct Case {
        const char* name;
        double fillRate;
        int framesBeforeShow;
        bool opensWindow;
    };
    const std::vector<Case> cases = {
        {"still loading", 1.0, kLoadFrames / 2, true},
        {"no advertisement to fill it", 0.0, kLoadFrames + 10, true},
        {"loaded", 1.0, kLoadFrames + 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSceneFixture ads({.fillRate = c.fillRate});
        auto& rewarded = ads.Add<RewardedControl>("RewardedControl");
        ads.Begin();
        EXPECT_EQ(ads.Count("RewardedAd.IsLoaded() False\n"), 1) << ads.t.logged;
        ads.Frames(c.framesBeforeShow);
        rewarded.ShowRewardedAdsToUser();
        const std::vector<std::string>& requests = ads.windows->Requests();
        // Only requests for this one window are counted, so other window requests cannot disturb
        // the result.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "open:NoInternetConnection"),
                  c.opensWindow ? 1 : 0);
        EXPECT_EQ(ads.Showing(), !c.opensWindow);
    }
}

}  // namespace
