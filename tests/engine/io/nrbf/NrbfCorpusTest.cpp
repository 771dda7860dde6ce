/*
 * Compares the writer's present output for four fixed graphs, byte for byte, with the seeds stored
 * on disk. One list pairs each graph with its file name, and both modes of the test walk that
 * list: the normal mode reads and compares, the rebuilding mode overwrites the files and compares
 * nothing.
 */
#include "engine/io/nrbf/NrbfWriter.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::nrbf {
namespace {

// The fuzzer's seed corpus (fuzz/corpus/nrbf) is the writer's output for these graphs. The
// test fails when a seed is stale; run it with NRBF_WRITE_CORPUS=1 to rebuild the corpus.
struct Seed {
    const char* file;
    Graph graph;
};

std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    seeds.push_back({"game-state.nrbf", nrbf_test::BuildGameState(nrbf_test::ReferenceGameState())});
    seeds.push_back({"achievements.nrbf", nrbf_test::BuildAchievements(nrbf_test::ReferenceAchievements())});
    seeds.push_back({"all-kinds.nrbf", nrbf_test::BuildAllKinds()});
    seeds.push_back({"small-record.nrbf", nrbf_test::BuildSmallRecord()});
    return seeds;
}

TEST(NrbfCorpusTest, SeedCorpusMatchesTheWriter) {
    // parent_path() drops the last component, so a FISHING_TEST_DIR of "x/tests" leads to
    // x/fuzz/corpus/nrbf. With a trailing slash only the slash would go.
    const std::filesystem::path folder =
        std::filesystem::path(FISHING_TEST_DIR).parent_path() / "fuzz" / "corpus" / "nrbf";
    // Only the variable's presence counts: NRBF_WRITE_CORPUS=0 rebuilds too.
    const bool rebuild = std::getenv("NRBF_WRITE_CORPUS") != nullptr;
    if (rebuild) std::filesystem::create_directories(folder);
    for (const Seed& seed : Seeds()) {
        Result<std::vector<std::uint8_t>> bytes = NrbfWriter().Write(seed.graph);
        ASSERT_TRUE(bytes.Ok()) << seed.file << ": " << bytes.Message();
        const std::filesystem::path path = folder / seed.file;
        if (rebuild) {
            // Truncation keeps the tail of a longer old seed from surviving behind a shorter new
            // one.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.Value().data()),
                      static_cast<std::streamsize>(bytes.Value().size()));
            ASSERT_TRUE(out.good()) << path;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << path << " is missing; run with NRBF_WRITE_CORPUS=1";
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes.Value()) << path << " is stale; run with NRBF_WRITE_CORPUS=1";
    }
}

}  // namespace
}  // namespace engine::nrbf
