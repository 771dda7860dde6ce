#include "engine/io/FileLayer.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/TrackedFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace {

using engine::FileLayer;

class TrackedFileTest : public ::testing::Test {
protected:
    void SetUp() override { FileLayer::Reset(); }
    void TearDown() override { FileLayer::Reset(); }
    static int Opens() { return FileLayer::Count(FileLayer::Call::Open); }

    tests::TempFolder folder;
    std::string path = folder.File("record");
};

// Each step writes `text` and expects that many files to be opened for it.
TEST_F(TrackedFileTest, OnlyContentThatDiffersFromTheFileIsWritten) {
    std::ofstream(path) << "on disk";
    engine::TrackedFile file(path);
    struct Step {
        const char* what;
        void (*before)(engine::TrackedFile&);
        const char* text;
        int opens;
    };
    const Step steps[] = {
        {"unknown content is written", nullptr, "first", 1},
        {"the same again is not", nullptr, "first", 0},
        {"a change is", nullptr, "second", 1},
        {"content just read is not written back", [](engine::TrackedFile& f) { f.Remember("read"); }, "read",
         0},
        {"a forgotten file is written", [](engine::TrackedFile& f) { f.Forget(); }, "read", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.before) step.before(file);
        FileLayer::Reset();
        EXPECT_EQ(file.Write(step.text), "");
        EXPECT_EQ(Opens(), step.opens);
    }
    EXPECT_EQ(tests::ReadFile(path), "read");
}

TEST_F(TrackedFileTest, AnUnchangedSettingsStoreWritesNothing) {
    {
        engine::SettingsStore store(path);
        store.SetInt("Sound", 1);
        ASSERT_TRUE(store.Save());
    }
    engine::SettingsStore store(path);  // read back: the file holds exactly what the store would write
    FileLayer::Reset();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Opens(), 0);
    store.SetInt("Sound", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Opens(), 0);
    store.SetInt("Music", -1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(engine::SettingsStore(path).GetInt("Music"), -1);
}

using TrackedFileFaultTest = TrackedFileTest;

// A failed write leaves the file as it was on the disk, so the same content is still to be written:
// the next call writes it even though nothing changed in between.
TEST_F(TrackedFileFaultTest, AFailedWriteIsTriedAgainWithTheSameContent) {
    engine::TrackedFile file(path);
    ASSERT_EQ(file.Write("old"), "");
    FileLayer::FailNth(FileLayer::Call::Fsync, 1, ENOSPC);
    EXPECT_NE(file.Write("new"), "");
    EXPECT_EQ(tests::ReadFile(path), "old");
    FileLayer::Reset();
    EXPECT_EQ(file.Write("new"), "");
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(tests::ReadFile(path), "new");
    // Going back to the content still on the disk after a failure needs no write.
    FileLayer::FailNth(FileLayer::Call::Rename, 1, EIO);
    EXPECT_NE(file.Write("newer"), "");
    FileLayer::Reset();
    EXPECT_EQ(file.Write("new"), "");
    EXPECT_EQ(Opens(), 0);
}

}  // namespace
