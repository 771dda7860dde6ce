/*
 * Checks that texts are found in a data folder by name, with or without a suffix, and that
 * refusals leave a log line. The fixture collects log lines in a string for the tests to search.
 */
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : resources(folder.Path().string()) {
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink is global and holds a pointer to this fixture, so it must be removed before the
    // fixture's members go away.
    ~ResourcesTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder.File(name), std::ios::binary) << text;
    }

    // Declared before the resources, which are built from its path.
    tests::TempFolder folder;
    engine::Resources resources;
    std::string logged;
};

TEST_F(ResourcesTest, FindsATextByItsNameWithOrWithoutItsSuffixAndSkipsAFolderOfThatName) {
    Write("table.csv", "a;b\n");
    std::filesystem::create_directory(folder.File("scene"));
    Write("scene.json", "{}");

    EXPECT_EQ(resources.LoadText("table"), "a;b\n");
    EXPECT_EQ(resources.LoadText("table.csv"), "a;b\n");
    // The folder "scene" matches the bare name exactly, but the search has to go on to scene.json.
    EXPECT_EQ(resources.LoadText("scene"), "{}");
    EXPECT_EQ(resources.LoadText("missing"), std::nullopt);
    EXPECT_EQ(logged, "") << "a missing text is for the caller to report";
}

TEST_F(ResourcesTest, AnOversizedTextOrANameOutsideTheFolderIsRefusedWithALogLine) {
    // Sparse: the size is what counts, and it is checked before anything is read.
    std::ofstream(folder.File("huge.json")).close();
    // 64 MiB, or 67108864 bytes, is over the size accepted for a text.
    std::filesystem::resize_file(folder.File("huge.json"), 64ull * 1024 * 1024);

    EXPECT_EQ(resources.LoadText("huge"), std::nullopt);
    EXPECT_NE(logged.find("huge.json cannot be read"), std::string::npos) << logged;
    // Refused because of where the name leads; the log line gives that reason, not a missing file.
    EXPECT_EQ(resources.LoadText("../outside"), std::nullopt);
    EXPECT_NE(logged.find("outside the data folder"), std::string::npos) << logged;
}

}  // namespace
