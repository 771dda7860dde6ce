/*
 * Checks that a file is read only if it is a regular file within a size limit, and that a missing
 * file is reported apart from one that cannot be read.
 */
#include "engine/io/FileReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::FileReader;

TEST(FileReaderTest, ReadsAtMostTheLimitAndReportsWhatCannotBeRead) {
    const tests::TempFolder folder;
    // Creates an empty file and stretches it to the given size, so no content has to be written.
    const auto sized = [&folder](const char* name, std::uintmax_t bytes) {
        const std::string path = folder.File(name);
        std::ofstream(path, std::ios::binary);
        std::filesystem::resize_file(path, bytes);
        return path;
    };
    std::filesystem::create_directory(folder.File("folder"));
    struct Case {
        std::string path;
        bool missing;
        std::string error;
        std::size_t bytes;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 do not. A device such as /dev/zero never
    // ends, so it must be refused by its kind, not by its size.
    const Case cases[] = {
        {sized("at the limit", 1000), false, "", 1000},
        {sized("empty", 0), false, "", 0},
        {sized("one byte over", 1001), false, "1001 bytes, larger than the limit of 1000 bytes", 0},
        // Sparse: reading it whole would take 8 GB and many seconds.
        {sized("huge", std::uintmax_t{8} << 30), false,
         "8589934592 bytes, larger than the limit of 1000 bytes", 0},
        {folder.File("folder"), false, "not a regular file", 0},
        {"/dev/zero", false, "not a regular file", 0},
        {folder.File("absent"), true, "", 0},
    };
    for (const Case& c : cases) {
        const FileReader::Outcome outcome = FileReader::Read(c.path, 1000);
        EXPECT_EQ(outcome.missing, c.missing) << c.path;
        EXPECT_EQ(outcome.error, c.error) << c.path;
        EXPECT_EQ(outcome.bytes.size(), c.bytes) << c.path;
        // A missing file has an empty error and yet is not Ok, so callers must not judge by the
        // error alone.
        EXPECT_EQ(outcome.Ok(), !c.missing && c.error.empty()) << c.path;
    }
}

}  // namespace
