/*
 * Shows an advertisement for each state of the music switch, once rewarded and once interstitial,
 * and checks the background track before, during and after it. A new AdSceneFixture for each
 * combination keeps settings and counts apart. Its MusicRecorder counts starts, pauses and
 * resumes, which tells a track that went on from one that began again.
 */
#include "game/services/InterstitialControl.h"
#include "game/services/RewardedControl.h"
#include "tests/game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::ConstantsManager;
using tests::AdSceneFixture;

TEST(AdMusicTest, MusicPausesForAnAdvertisementOnlyWhenTheMusicSwitchIsOn) {
    struct Case {
        const char* name;
        std::optional<int> setting;
        bool playingBefore;
        bool playingDuring;
        bool playingAfter;
        int starts;  // a second start would mean the track began again
        int resumes;
    };
    // In the second row nothing plays before the advertisement, so there is nothing to resume:
    // closing it brings the one start and no resume.
    const std::vector<Case> cases = {
        {"on", ConstantsManager::MUSIC_ON, true, false, true, 1, 1},
        {"on, but silent when it opened", ConstantsManager::MUSIC_ON, false, false, true, 1, 0},
        {"off", ConstantsManager::MUSIC_OFF, true, true, true, 1, 0},
        {"absent", std::nullopt, true, true, true, 1, 0},
        {"absent and silent", std::nullopt, false, false, false, 0, 0},
    };
    for (bool rewardedVideo : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rewardedVideo ? "rewarded, " : "interstitial, ") + c.name);
            AdSceneFixture ads({.music = c.setting});
            game::RewardedControl* rewarded =
                rewardedVideo ? &ads.Add<game::RewardedControl>("RewardedControl") : nullptr;
            game::InterstitialControl* interstitial =
                rewardedVideo ? nullptr : &ads.Add<game::InterstitialControl>("InterstitialControl");
            ads.Begin();
            if (c.playingBefore) ads.music->Play();
            // The fixture's load delay is 1 second, which 60 frames cover, so an advertisement is
            // ready to show.
            ads.Frames(60);

            if (rewarded) rewarded->ShowRewardedAdsToUser();
            if (interstitial) interstitial->ShowInterstitialAdsToUser();
            ASSERT_TRUE(ads.Showing());
            ads.Frames(10);
            EXPECT_EQ(ads.audio.MusicPlaying(), c.playingDuring);
            // Silence alone does not prove a pause: the row that was silent from the beginning
            // expects 0.
            EXPECT_EQ(ads.audio.pauses, c.playingBefore && !c.playingDuring ? 1 : 0);

            ads.TapClose();
            EXPECT_EQ(ads.audio.MusicPlaying(), c.playingAfter);
            EXPECT_EQ(ads.audio.starts, c.starts);
            EXPECT_EQ(ads.audio.resumes, c.resumes);
            EXPECT_EQ(ads.t.app.Settings().HasKey(ConstantsManager::MUSIC_KEY), c.setting.has_value());
        }
    }
}

}  // namespace
