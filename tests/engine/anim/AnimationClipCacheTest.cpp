/*
 * Checks that players of one clip file share a single parse while any of them holds it, and that a
 * file which cannot be used gives a log line and no clips. The fixture points the scene's
 * resources at a temporary folder and gathers the log in a string. Each test writes files there,
 * makes players on them, then reads back both clips and log.
 */
#include "engine/anim/AnimationClipCache.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string OneClip(const std::string& name) {
    return R"({"clips": {")" + name +
           R"(": {"duration": 1, "curves": [{"property": "x", "keys": [{"time": 0, "value": 1}]}]}}})";
}

class AnimationClipCacheTest : public ::testing::Test {
protected:
    AnimationClipCacheTest() : resources(folder.Path().string()) {
        std::filesystem::create_directory(folder.File("clips"));
        t.scene.GetServices().resources = &resources;
        t.scene.Begin();
        Log::Force(true);
        Log::SetSink([this](Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink writes into `logged`, so it has to go before the members are destroyed; a later
    // line would otherwise land in a dead string.
    ~AnimationClipCacheTest() override {
        Log::SetSink(nullptr);
        Log::ClearForce();
    }

    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the next call loads it.
        std::ofstream(folder.File(name), std::ios::binary) << text;
    }

    ClipPlayer& Player(const std::string& file) {
        ClipPlayer& player = t.scene.Create("player").Add<ClipPlayer>();
        player.clipFile = file;
        // Awake has run already (the scene has begun): load the file the way a scene's player does.
        player.Awake();
        return player;
    }

    // Must stay above `resources`: members are built in declaration order, and the constructor
    // hands this folder's path to it.
    tests::TempFolder folder;
    Resources resources;
    tests::TestScene t;
    std::string logged;
};

TEST_F(AnimationClipCacheTest, ManyPlayersOfOneFileShareOneReadUntilNoneHoldsIt) {
    Write("clips/shoal.json", OneClip("Swim"));
    std::vector<ClipPlayer*> players{&Player("clips/shoal.json")};
    // Gone from the disk: the players made after the first can only have it from the first one's parse.
    std::filesystem::remove(folder.File("clips/shoal.json"));
    for (int i = 0; i < 50; ++i) players.push_back(&Player("clips/shoal.json"));
    for (ClipPlayer* player : players) EXPECT_TRUE(player->HasClip("Swim"));
    EXPECT_EQ(AnimationClipCache::Get(resources, "clips/shoal.json"),
              AnimationClipCache::Get(resources, "clips/shoal.json"));
    // A second read would have hit the removed file, and a failed read logs a line, so silence
    // confirms the sharing.
    EXPECT_EQ(logged, "");

    // Once nothing uses it, an edited file is read afresh.
    Write("clips/shoal.json", OneClip("Dive"));
    for (ClipPlayer* player : players) t.scene.Destroy(player->GetGameObject());
    // The test relies on the old players having let go by the end of this frame; otherwise the
    // next one would still get "Swim".
    t.Frames(1);
    ClipPlayer& after = Player("clips/shoal.json");
    EXPECT_TRUE(after.HasClip("Dive"));
    EXPECT_FALSE(after.HasClip("Swim"));
}

TEST_F(AnimationClipCacheTest, AMissingOrBrokenFileIsLoggedWithItsPathAndGivesNoClips) {
    struct Case {
        const char* file;
        const char* text;  ///< null: the file is not written
        const char* logged;
    };
    const Case cases[] = {
        {"clips/missing.json", nullptr, "clip file: cannot read "},
        {"clips/broken.json", "{\"clips\": {", "clip file: clips/broken.json"},
        {"../outside.json", nullptr, "outside the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this, a line from an earlier case could satisfy the search of a later one.
        logged.clear();
        if (c.text) Write(c.file, c.text);
        const ClipPlayer& player = Player(c.file);
        EXPECT_EQ(AnimationClipCache::Get(resources, c.file), nullptr);
        EXPECT_FALSE(player.HasClip("Swim"));
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        // Holds for the first case only: the broken file has a text, and the outside one does not
        // start with "clips/".
        if (!c.text && std::string(c.file).starts_with("clips/")) {
            EXPECT_NE(logged.find(folder.File(c.file)), std::string::npos) << "names the path: " << logged;
        }
    }
}

}  // namespace
}  // namespace engine
