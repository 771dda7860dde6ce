#include "engine/io/AtomicFile.h"
#include "engine/io/FileLayer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using engine::FileLayer;

class AtomicFileFaultTest : public ::testing::Test {
protected:
    void TearDown() override { FileLayer::Reset(); }

    tests::TempFolder folder;
    std::string path = folder.File("record");
};

// Every call of a whole-file write, failing in each way a disk fails: the old file stays as it was,
// no temporary file is left, the error names the file and the reason, and the next write works.
TEST_F(AtomicFileFaultTest, EveryFailingCallKeepsTheOldFileAndSaysWhatFailed) {
    const FileLayer::Call calls[] = {FileLayer::Call::Open, FileLayer::Call::Write, FileLayer::Call::Fsync,
                                     FileLayer::Call::Close, FileLayer::Call::Rename};
    for (const FileLayer::Call call : calls) {
        for (const int error : {ENOSPC, EIO}) {
            const std::string where = std::string(FileLayer::NameOf(call)) + " " + std::strerror(error);
            ASSERT_EQ(engine::AtomicFile::Write(path, "old"), "");
            FileLayer::FailNth(call, 1, error);
            const std::string failure = engine::AtomicFile::Write(path, "new");
            EXPECT_NE(failure.find(path), std::string::npos) << where << ": " << failure;
            EXPECT_NE(failure.find(std::strerror(error)), std::string::npos) << where << ": " << failure;
            EXPECT_EQ(FileLayer::Count(call), 1) << where;
            EXPECT_EQ(tests::ReadFile(path), "old") << where;
            EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << where;
            EXPECT_EQ(engine::AtomicFile::Write(path, "new"), "") << where << ": the fault happens once";
            EXPECT_EQ(tests::ReadFile(path), "new") << where;
        }
    }
}

// Files written together fail one by one: whichever call of whichever file fails, that file keeps its
// old content and says why, the others take the new one, and no temporary file is left.
TEST_F(AtomicFileFaultTest, AFailureInAGroupKeepsOnlyThatFilesOldVersion) {
    const std::string paths[] = {folder.File("first"), folder.File("second"), folder.File("third")};
    const std::byte newBytes[] = {std::byte{'n'}, std::byte{'e'}, std::byte{'w'}};
    const engine::AtomicFile::Content group[] = {
        {paths[0], newBytes}, {paths[1], newBytes}, {paths[2], newBytes}};
    for (const FileLayer::Call call : {FileLayer::Call::Open, FileLayer::Call::Write, FileLayer::Call::Fsync,
                                       FileLayer::Call::Close, FileLayer::Call::Rename}) {
        for (int nth = 1; nth <= 3; ++nth) {
            const std::string where = std::string(FileLayer::NameOf(call)) + " #" + std::to_string(nth);
            for (const std::string& target : paths) ASSERT_EQ(engine::AtomicFile::Write(target, "old"), "");
            FileLayer::FailNth(call, nth, EIO);
            const std::vector<std::string> errors = engine::AtomicFile::WriteTogether(group);
            FileLayer::Reset();
            ASSERT_EQ(errors.size(), 3u);
            for (std::size_t file = 0; file < 3; ++file) {
                const bool failed = file == static_cast<std::size_t>(nth - 1);
                EXPECT_EQ(tests::ReadFile(paths[file]), failed ? "old" : "new")
                    << where << ": " << paths[file];
                EXPECT_EQ(errors[file].find(std::strerror(EIO)) != std::string::npos, failed)
                    << where << ": " << errors[file];
                EXPECT_FALSE(std::filesystem::exists(paths[file] + ".tmp")) << where;
            }
        }
    }
}

TEST_F(AtomicFileFaultTest, OnlyTheArmedCallOfItsKindFails) {
    FileLayer::FailNth(FileLayer::Call::Rename, 2, EIO);
    EXPECT_EQ(engine::AtomicFile::Write(path, "first"), "");
    EXPECT_NE(engine::AtomicFile::Write(path, "second"), "");
    EXPECT_EQ(tests::ReadFile(path), "first");
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Open), 2);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Rename), 2);
}

}  // namespace
