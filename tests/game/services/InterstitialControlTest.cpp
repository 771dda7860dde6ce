/*
 * Takes an InterstitialControl through failed loads, showing, closing and reloading on the
 * simulated network. Each test adds the controller and calls Begin, whose first frame asks for an
 * interstitial, then runs frames until that load has ended. What follows a failed load depends on
 * the shared CheckInternetConnection flag, which the test sets itself.
 */
#include "game/services/InterstitialControl.h"
#include "tests/game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CheckInternetConnection;
using game::InterstitialControl;
using tests::AdSceneFixture;

// The fixture's network loads in 1 s (60 frames); the interstitial asks for its first one in Start.
constexpr int kLoadFrames = 60;

TEST(InterstitialControlTest, AFailedLoadIsRetriedAtOnceOnlyWhileOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // A fill rate of zero makes each load fail.
        AdSceneFixture ads({.fillRate = 0.0});
        ads.Add<InterstitialControl>("InterstitialControl");
        ads.Begin();
        // Set before the first load ends, because the failure is what consults it.
        CheckInternetConnection::IsConnectionAvailable = online;
        ads.Frames(kLoadFrames + 5);

        const nlohmann::json dump = ads.network->DumpState();
        // After 65 frames the online case has failed once, near frame 60, and is a few frames into
        // its second load; offline stays at one.
        EXPECT_EQ(dump["loadsStarted"], online ? 2 : 1);
        ASSERT_EQ(dump["units"].size(), 1u) << "the failed interstitial is destroyed when replaced";
        EXPECT_EQ(dump["units"][0]["state"], online ? "loading" : "failedToLoad");

        ads.Frames(10 * kLoadFrames);
        // About 665 frames have run by now: at 60 a load, 11 can finish and a twelfth be under
        // way.
        EXPECT_LE(ads.network->LoadsStarted(), online ? 12u : 1u) << "retries wait for each load";
    }
}

TEST(InterstitialControlTest, OpeningMarksTheNextReturnAsNoOfflineAbsence) {
    AdSceneFixture ads({});
    auto& interstitial = ads.Add<InterstitialControl>("InterstitialControl");
    ads.Begin();
    EXPECT_EQ(InterstitialControl::Instance, &interstitial);
    EXPECT_TRUE(interstitial.GetGameObject().Persistent());

    // Only the frame run by Begin has passed, so the load is still going on.
    interstitial.ShowInterstitialAdsToUser();
    EXPECT_EQ(ads.Count("InterstitialAd.IsLoaded()  False\n"), 1) << ads.t.logged;
    EXPECT_FALSE(ads.Showing()) << "nothing happens without a loaded interstitial";
    EXPECT_FALSE(interstitial.DoNotShowOfflineProfit);

    ads.Frames(kLoadFrames);
    interstitial.ShowInterstitialAdsToUser();
    EXPECT_EQ(ads.Count("InterstitialAd.IsLoaded()  True\n"), 1) << ads.t.logged;
    EXPECT_TRUE(ads.Showing());
    EXPECT_TRUE(interstitial.DoNotShowOfflineProfit);

    const std::uint64_t loads = ads.network->LoadsStarted();
    ads.TapClose();
    EXPECT_FALSE(ads.Showing());
    EXPECT_TRUE(interstitial.DoNotShowOfflineProfit) << "cleared by the offline earnings, not here";
    EXPECT_EQ(ads.network->LoadsStarted(), loads) << "no new interstitial is asked for on close";
}

TEST(InterstitialControlTest, AReloadWhileOnScreenKeepsTheShowingInterstitial) {
    AdSceneFixture ads({});
    auto& interstitial = ads.Add<InterstitialControl>("InterstitialControl");
    ads.Begin();
    ads.Frames(kLoadFrames);
    interstitial.ShowInterstitialAdsToUser();
    ASSERT_TRUE(ads.Showing());

    interstitial.RequestInterstitial();
    EXPECT_TRUE(ads.Showing()) << "the interstitial on screen stays until it is closed";
    ads.TapClose();
    EXPECT_FALSE(interstitial.IsShowing());
    // The request made during the show does not stand in for this one; the full load time is run
    // again.
    interstitial.RequestInterstitial();
    ads.Frames(kLoadFrames);
    EXPECT_TRUE(interstitial.IsLoaded()) << "once closed, a reload works as before";
}

}  // namespace
