#include "engine/io/FileLayer.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/TrackedFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <span>
#include <string_view>
#include <vector>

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
    FileLayer::FailNth(FileLayer::Call::Exchange, 1, EIO);
    EXPECT_NE(file.Write("newer"), "");
    FileLayer::Reset();
    EXPECT_EQ(file.Write("new"), "");
    EXPECT_EQ(Opens(), 0);
}

// A file renamed over but whose folder could not be flushed holds the new content, perhaps not for
// good: whatever comes next, the same content or the one before, is written again.
TEST_F(TrackedFileFaultTest, AFileWhoseFolderWasNotFlushedIsWrittenAgain) {
    for (const char* next : {"new", "old"}) {
        SCOPED_TRACE(next);
        engine::TrackedFile file(path);
        ASSERT_EQ(file.Write("old"), "");
        FileLayer::FailNth(FileLayer::Call::SyncFolder, 1, EIO);
        EXPECT_NE(file.Write("new"), "");
        EXPECT_EQ(tests::ReadFile(path), "new");
        FileLayer::Reset();
        EXPECT_EQ(file.Write(next), "");
        EXPECT_EQ(Opens(), 1);
        EXPECT_EQ(FileLayer::Count(FileLayer::Call::SyncFolder), 1);
        EXPECT_EQ(tests::ReadFile(path), next);
    }
}

// Of files written together, those that hold their content already are left alone, and each result
// belongs to its own change: here the one unchanged file sits between the two written, and the second
// open of the group (the third file's) fails.
TEST_F(TrackedFileFaultTest, FilesWrittenTogetherReportEachOnItsOwn) {
    engine::TrackedFile files[] = {engine::TrackedFile(folder.File("a")),
                                   engine::TrackedFile(folder.File("b")),
                                   engine::TrackedFile(folder.File("c"))};
    for (engine::TrackedFile& file : files) ASSERT_EQ(file.Write("old"), "");
    const std::string_view next[] = {"new", "old", "new"};
    std::vector<engine::TrackedFile::Change> changes;
    for (std::size_t i = 0; i < 3; ++i)
        changes.push_back({&files[i], std::as_bytes(std::span<const char>(next[i].data(), next[i].size()))});
    FileLayer::FailNth(FileLayer::Call::Open, 2, ENOSPC);
    const std::vector<std::string> results = engine::TrackedFile::WriteTogether(changes);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], "");
    EXPECT_EQ(results[1], "");
    EXPECT_NE(results[2].find(files[2].Path()), std::string::npos) << results[2];
    EXPECT_EQ(Opens(), 2);
    EXPECT_EQ(tests::ReadFile(files[0].Path()), "new");
    EXPECT_EQ(tests::ReadFile(files[2].Path()), "old");
    // Only the file that failed is still to be written.
    FileLayer::Reset();
    EXPECT_EQ(engine::TrackedFile::WriteTogether(changes), std::vector<std::string>(3));
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(tests::ReadFile(files[2].Path()), "new");
}

}  // namespace
