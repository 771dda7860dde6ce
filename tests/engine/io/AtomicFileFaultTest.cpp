#include "engine/io/AtomicFile.h"
#include "engine/io/FileLayer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

using engine::FileLayer;

class AtomicFileFaultTest : public ::testing::Test {
protected:
    void TearDown() override { FileLayer::Reset(); }

    tests::TempFolder folder;
    std::string path = folder.File("record");
};

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// The calls made once per file that replaces another, up to the exchange, and the folder's, made once
// per group.
constexpr FileLayer::Call kFileCalls[] = {FileLayer::Call::Open, FileLayer::Call::Write,
                                          FileLayer::Call::Fsync, FileLayer::Call::Close,
                                          FileLayer::Call::Exchange};
constexpr FileLayer::Call kFolderCalls[] = {FileLayer::Call::OpenFolder, FileLayer::Call::SyncFolder};

// Every call of a whole-file write, failing in each way a disk fails: the file is whole, with its old
// content unless the failure came after the rename (the folder's flush), no temporary file or
// descriptor is left, the error names the file or its folder and the reason, and the next write works.
TEST_F(AtomicFileFaultTest, EveryFailingCallKeepsAWholeFileAndSaysWhatFailed) {
    struct Case {
        FileLayer::Call call;
        const char* content;
        std::string named;  // what the error names: the file, or its folder
    };
    std::vector<Case> cases;
    for (const FileLayer::Call call : kFileCalls) cases.push_back({call, "old", path});
    cases.push_back({FileLayer::Call::OpenFolder, "old", "'" + folder.Path().string() + "'"});
    cases.push_back({FileLayer::Call::SyncFolder, "new", "'" + folder.Path().string() + "'"});
    for (const Case& c : cases) {
        for (const int error : {ENOSPC, EIO}) {
            const std::string where = std::string(FileLayer::NameOf(c.call)) + " " + std::strerror(error);
            ASSERT_EQ(engine::AtomicFile::Write(path, "old"), "");
            const std::size_t descriptors = OpenDescriptors();
            FileLayer::FailNth(c.call, 1, error);
            const std::string failure = engine::AtomicFile::Write(path, "new");
            EXPECT_NE(failure.find(c.named), std::string::npos) << where << ": " << failure;
            EXPECT_NE(failure.find(std::strerror(error)), std::string::npos) << where << ": " << failure;
            EXPECT_EQ(FileLayer::Count(c.call), 1) << where;
            EXPECT_EQ(tests::ReadFile(path), c.content) << where;
            EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << where;
            EXPECT_EQ(OpenDescriptors(), descriptors) << where;
            EXPECT_EQ(engine::AtomicFile::Write(path, "newer"), "") << where << ": the fault happens once";
            EXPECT_EQ(tests::ReadFile(path), "newer") << where;
        }
    }
}

// The first write of a file has nothing to exchange with and no previous version to hold: its spare
// is renamed into place. A failure of that rename leaves neither the file nor a spare.
TEST_F(AtomicFileFaultTest, AFirstWriteRenamesItsSpareIntoPlace) {
    FileLayer::FailNth(FileLayer::Call::Rename, 1, EIO);
    EXPECT_NE(engine::AtomicFile::Write(path, "first").find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".spare"));
    FileLayer::Reset();
    EXPECT_EQ(engine::AtomicFile::Write(path, "first"), "");
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Rename), 1);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::OpenPrevious), 1);
    EXPECT_EQ(tests::ReadFile(path), "first");
    EXPECT_FALSE(std::filesystem::exists(path + ".spare"));
}

ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Each write leaves the version before it in the spare and the next write fills that same file over,
// without a rename or a held file: nothing is given back, even for a shorter content (only the tail
// is cut).
TEST_F(AtomicFileFaultTest, TheSpareKeepsThePreviousVersionAndIsFilledOverInPlace) {
    ASSERT_EQ(engine::AtomicFile::Write(path, "first, the longest"), "");
    ASSERT_EQ(engine::AtomicFile::Write(path, "second"), "");
    EXPECT_EQ(tests::ReadFile(path + ".spare"), "first, the longest");
    const ino_t spare = InodeOf(path + ".spare");
    FileLayer::Reset();
    ASSERT_EQ(engine::AtomicFile::Write(path, "third"), "");
    EXPECT_EQ(tests::ReadFile(path), "third");
    EXPECT_EQ(tests::ReadFile(path + ".spare"), "second");
    EXPECT_EQ(InodeOf(path), spare);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Truncate), 1);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Rename), 0);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::OpenPrevious), 0);
}

// The cut of a longer spare fails like any other call before the exchange. A file system that cannot
// exchange names (or a target gone meanwhile) still gets the new content, by a rename with the
// replaced file held open until the folder is flushed.
TEST_F(AtomicFileFaultTest, TheCutFailsLikeTheOthersAndAFileSystemWithoutExchangesRenames) {
    struct Case {
        FileLayer::Call call;
        int error;
        const char* content;
        int held;
    };
    const Case cases[] = {{FileLayer::Call::Truncate, EIO, "old", 0},
                          {FileLayer::Call::Exchange, EINVAL, "new", 1},
                          {FileLayer::Call::Exchange, ENOSYS, "new", 1},
                          {FileLayer::Call::Exchange, ENOENT, "new", 1}};
    for (const Case& c : cases) {
        const std::string where = std::string(FileLayer::NameOf(c.call)) + " " + std::strerror(c.error);
        const bool fails = std::string(c.content) == "old";
        ASSERT_EQ(engine::AtomicFile::Write(path, "the longer version"), "");
        ASSERT_EQ(engine::AtomicFile::Write(path, "old"), "");
        const std::size_t descriptors = OpenDescriptors();
        FileLayer::FailNth(c.call, 1, c.error);
        const std::string failure = engine::AtomicFile::Write(path, "new");
        EXPECT_EQ(failure.find(path) != std::string::npos, fails) << where << ": " << failure;
        EXPECT_EQ(failure.empty(), !fails) << where << ": " << failure;
        EXPECT_EQ(tests::ReadFile(path), c.content) << where;
        EXPECT_EQ(FileLayer::Count(FileLayer::Call::OpenPrevious), c.held) << where;
        EXPECT_EQ(OpenDescriptors(), descriptors) << where;
    }
}

class AtomicFileGroupTest : public AtomicFileFaultTest {
protected:
    std::vector<engine::AtomicFile::Result> WriteGroupFailing(FileLayer::Call call, int nth) {
        for (const std::string& target : paths) EXPECT_EQ(engine::AtomicFile::Write(target, "old"), "");
        FileLayer::FailNth(call, nth, EIO);
        const std::vector<engine::AtomicFile::Result> results = engine::AtomicFile::WriteTogether(group);
        FileLayer::Reset();
        EXPECT_EQ(results.size(), 3u);
        for (const std::string& target : paths)
            EXPECT_FALSE(std::filesystem::exists(target + ".tmp")) << target;
        return results;
    }

    const std::string paths[3] = {folder.File("first"), folder.File("second"), folder.File("third")};
    const std::byte newBytes[3] = {std::byte{'n'}, std::byte{'e'}, std::byte{'w'}};
    const engine::AtomicFile::Content group[3] = {
        {paths[0], newBytes}, {paths[1], newBytes}, {paths[2], newBytes}};
};

// Files written together fail one by one: whichever call of whichever file fails, that file keeps its
// old content and says why, the others take the new one.
TEST_F(AtomicFileGroupTest, AFailureOfOneFileKeepsOnlyThatFilesOldVersion) {
    for (const FileLayer::Call call : kFileCalls) {
        for (int nth = 1; nth <= 3; ++nth) {
            const std::string where = std::string(FileLayer::NameOf(call)) + " #" + std::to_string(nth);
            const std::vector<engine::AtomicFile::Result> results = WriteGroupFailing(call, nth);
            for (std::size_t file = 0; file < results.size(); ++file) {
                const bool failed = file == static_cast<std::size_t>(nth - 1);
                EXPECT_EQ(tests::ReadFile(paths[file]), failed ? "old" : "new")
                    << where << ": " << paths[file];
                EXPECT_EQ(results[file].error.find(std::strerror(EIO)) != std::string::npos, failed)
                    << where << ": " << results[file].error;
                EXPECT_EQ(results[file].replaced, !failed) << where << ": " << paths[file];
            }
        }
    }
}

// The folder is opened and flushed once for the whole group, and its failure is every file's: before
// the renames, all keep their old content; after them, all hold the new one but say it may not last.
TEST_F(AtomicFileGroupTest, AFailureOfTheFolderFailsEveryFileInIt) {
    for (const FileLayer::Call call : kFolderCalls) {
        const std::string where = FileLayer::NameOf(call);
        const bool renamed = call == FileLayer::Call::SyncFolder;
        const std::vector<engine::AtomicFile::Result> results = WriteGroupFailing(call, 1);
        for (std::size_t file = 0; file < results.size(); ++file) {
            EXPECT_EQ(tests::ReadFile(paths[file]), renamed ? "new" : "old") << where << ": " << paths[file];
            EXPECT_NE(results[file].error.find("'" + folder.Path().string() + "': " + std::strerror(EIO)),
                      std::string::npos)
                << where << ": " << results[file].error;
            EXPECT_EQ(results[file].replaced, renamed) << where;
        }
    }
    engine::AtomicFile::WriteTogether(group);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::OpenFolder), 1);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::SyncFolder), 1);
}

TEST_F(AtomicFileFaultTest, OnlyTheArmedCallOfItsKindFails) {
    FileLayer::FailNth(FileLayer::Call::Fsync, 2, EIO);
    EXPECT_EQ(engine::AtomicFile::Write(path, "first"), "");
    EXPECT_NE(engine::AtomicFile::Write(path, "second"), "");
    EXPECT_EQ(tests::ReadFile(path), "first");
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Open), 2);
    EXPECT_EQ(FileLayer::Count(FileLayer::Call::Fsync), 2);
}

}  // namespace
