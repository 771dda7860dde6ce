#include "engine/io/AtomicFile.h"
#include "engine/io/FileLayer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

TEST_F(AtomicFileFaultTest, OnlyTheArmedCallOfItsKindFails) {
    FileLayer::FailNth(FileLayer::Call::Rename, 2, EIO);
    EXPECT_EQ(engine::AtomicFile::Write(path, "first"), "");
    EXPECT_NE(engine::AtomicFile::Write(path, "second"), "");
    EXPECT_EQ(tests::ReadFile(path), "first");
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Open), 2);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Rename), 2);
}

}  // namespace
