/*
 * Checks how the data folders are found from the folder of the running executable. A data folder
 * installed at a fixed relative path is preferred; the source tree serves only an executable in
 * the build folder, and anywhere else nothing is found.
 */
#include "engine/io/InstallLayout.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A prefix with an installed game, a build tree, and a folder holding a stray copy of the executable.
class InstallLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"prefix/bin", "prefix/share/fishing/data", "prefix/share/fishing/audio",
                                "build", "source/data", "stray/bin"})
            fs::create_directories(folder.Path() / sub);
    }

    std::string At(const char* sub) const { return (folder.Path() / sub).string(); }
    // The first argument is taken relative to the executable's folder; the second pairs the build
    // folder with the three folders used from there.
    engine::InstallLayout Layout() const {
        return engine::InstallLayout(
            "../share/fishing", {At("build"), {At("source/data"), At("build/audio"), At("build/atlas")}});
    }

    tests::TempFolder folder;
};

TEST_F(InstallLayoutTest, AnInstalledGameUsesTheDataBesideIt) {
    // From prefix/bin, "../share/fishing" leads to prefix/share/fishing. The atlas folder is not
    // created by SetUp, so its path is returned without having to exist.
    const auto found = Layout().Locate(At("prefix/bin") + "/");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->assets, At("prefix/share/fishing/data"));
    EXPECT_EQ(found->audio, At("prefix/share/fishing/audio"));
    EXPECT_EQ(found->atlas, At("prefix/share/fishing/atlas"));
}

TEST_F(InstallLayoutTest, OnlyTheBuildsOwnExecutableUsesTheSourceTree) {
    const auto found = Layout().Locate(At("build") + "/");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->assets, At("source/data"));
    EXPECT_EQ(found->audio, At("build/audio"));
    EXPECT_EQ(found->atlas, At("build/atlas"));

    // The same folder reached through a link is still the build's.
    fs::create_directory_symlink(At("build"), At("linked"));
    EXPECT_TRUE(Layout().Locate(At("linked")));

    // The empty string is passed as it is, because At("") would give the temporary folder itself.
    // The stray folder exists but has no data beside it.
    for (const char* elsewhere : {"stray/bin", "missing/bin", ""})
        EXPECT_FALSE(Layout().Locate(elsewhere[0] ? At(elsewhere) : std::string())) << elsewhere;
    // Gives the path where installed data would be, even though nothing is there.
    EXPECT_EQ(Layout().InstalledAssets(At("stray/bin") + "/"), At("stray/share/fishing/data"));
}

TEST_F(InstallLayoutTest, AnInstalledCopyInTheBuildFolderWins) {
    // Seen from the build folder, "../share/fishing/data" is this folder, so both rules now apply
    // and the installed one must win.
    fs::create_directories(folder.Path() / "share/fishing/data");
    const engine::InstallLayout layout("../share/fishing",
                                       {At("build"), {At("source/data"), At("audio"), At("atlas")}});
    const auto found = layout.Locate(At("build"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->assets, At("share/fishing/data"));
}

}  // namespace
