#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::FromHex;
using nrbf_test::Header;
using nrbf_test::Le32;
using nrbf_test::Library;
using nrbf_test::Lps;

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one. After a failure the caller gets an empty graph.
Graph ReadOrFail(const Bytes& bytes, ReadLimits limits = {}) {
    Result<Graph> graph = NrbfReader(limits).Read(bytes);
    EXPECT_TRUE(graph.Ok()) << (graph.Ok() ? "" : graph.Message());
    return graph.Ok() ? std::move(graph).Value() : Graph();
}

// Follows a value to its class object. The result is a reference, not a copy, so the graph has to
// stay alive while it is in use; the tests keep theirs in a local variable for that reason.
const ClassObject& Class(const Graph& graph, const Value& value) {
    Result<const ClassObject*> object = graph.ResolveClass(value);
    EXPECT_TRUE(object.Ok()) << (object.Ok() ? "" : object.Message());
    // Static, because the reference returned on failure must outlive the call.
    static const ClassObject kNone("none");
    return object.Ok() ? *object.Value() : kNone;
}

// The graph is a temporary that is gone after each read statement, so the fixtures compared below
// must own their strings and lists.
TEST(NrbfReaderTest, ReferenceWriterStreamsDecodeToTheirRecords) {
    Result<nrbf_test::AchievementsFixture> achievements =
        nrbf_test::ReadAchievements(ReadOrFail(nrbf_test::AchievementsByReferenceWriter()));
    ASSERT_TRUE(achievements.Ok()) << achievements.Message();
    EXPECT_EQ(achievements.Value(), nrbf_test::ReferenceAchievements());

    Result<nrbf_test::GameStateFixture> state =
        nrbf_test::ReadGameState(ReadOrFail(nrbf_test::GameStateByReferenceWriter()));
    ASSERT_TRUE(state.Ok()) << state.Message();
    EXPECT_EQ(state.Value(), nrbf_test::ReferenceGameState());
}

// Reading keeps everything the layout depends on (sharing, capacities, _version, record kinds),
// so writing what was read reproduces the reference writer's bytes.
TEST(NrbfReaderTest, RewritingReferenceStreamsGivesTheSameBytes) {
    for (const Bytes& original :
         {nrbf_test::AchievementsByReferenceWriter(), nrbf_test::GameStateByReferenceWriter()}) {
        Result<Bytes> rewritten = NrbfWriter().Write(ReadOrFail(original));
        ASSERT_TRUE(rewritten.Ok()) << rewritten.Message();
        // Compared as hex text so that a mismatch prints as readable bytes.
        EXPECT_EQ(nrbf_test::ToHex(rewritten.Value()), nrbf_test::ToHex(original));
    }
}

// Compares the addresses of layouts, not their content: entries that carried equal but separate
// copies of the metadata would fail. This is what lets the writer recognise a shared layout.
TEST(NrbfReaderTest, ClassWithIdSharesMetadataIncludingNegativeIds) {
    const Graph graph = ReadOrFail(nrbf_test::AchievementsByReferenceWriter());
    const ClassObject& root = *graph.FindClass(graph.Root());
    const ClassObject& list = Class(graph, *root.Find("AchievementDataProp"));
    const ArrayObject& entries = *graph.ResolveArray(*list.Find("_items")).Value();
    // The array is the list's storage, so its size is the capacity: three entries and one unused
    // slot, which is null.
    ASSERT_EQ(entries.Size(), 4u);
    EXPECT_TRUE(entries.At(3).IsNull());
    const ClassObject& first = Class(graph, entries.At(0));
    for (std::size_t i = 1; i < 3; ++i) {
        const ClassObject& entry = Class(graph, entries.At(i));
        EXPECT_EQ(&entry.Layout(), &first.Layout()) << "entry " << i;
        // The enum values: ClassWithId with a negative MetadataId naming the first one.
        EXPECT_EQ(&entry.Find("PropertyType")->InlineValue()->Layout(),
                  &first.Find("PropertyType")->InlineValue()->Layout());
    }
    // The same rule for values inside an array: the third item must use the very layout of the
    // first.
    const ArrayObject& tiers = *graph.ResolveArray(*first.Find("NumberOfUpdates")).Value();
    EXPECT_EQ(tiers.ElementType(),
              MemberType::Class("AchievementData+PropData", std::string(nrbf_test::kLibrary)));
    EXPECT_EQ(&tiers.At(2).InlineValue()->Layout(), &tiers.At(0).InlineValue()->Layout());
}

TEST(NrbfReaderTest, NeverFilledListsShareOneEmptyArray) {
    const Graph graph = ReadOrFail(nrbf_test::GameStateByReferenceWriter());
    const ClassObject& root = *graph.FindClass(graph.Root());
    // Returns the handle of a list's array, not the array, so that the comparisons below test
    // identity. Four separate empty arrays would all have size 0 and still fail.
    const auto itemsOf = [&](const char* member) {
        return Class(graph, *root.Find(member)).GetReference("_items").Value();
    };
    const ObjectRef shared = itemsOf("museumsRegular");
    EXPECT_EQ(graph.FindArray(shared)->Size(), 0u);
    for (const char* member : {"RareFishNotViewed", "RubbishNotViewed", "RubbishId"})
        EXPECT_EQ(itemsOf(member), shared) << member;
    EXPECT_NE(itemsOf("RegularId"), shared);
    EXPECT_EQ(graph.FindArray(itemsOf("RegularId"))->Size(), 4u);  // capacity, not count
}

// A node whose "next" is defined after it and points back at the root: a forward reference,
// a backward reference and a cycle, all resolved to graph handles.
TEST(NrbfReaderTest, ForwardAndBackwardReferencesAndCyclesResolve) {
    // The bytes 00 04 are the member types, primitive and class; their details follow in the same
    // order, 08 (Int32) for "value", then "Node" and library 2 for "next". The second 2 is the
    // library of the record itself, and only after it do the values begin.
    const Bytes stream = Cat({
        Header(1),
        Library(2, "Game"),
        FromHex("05"),
        Le32(1),
        Lps("Node"),
        Le32(2),
        Lps("value"),
        Lps("next"),
        FromHex("00 04 08"),
        Lps("Node"),
        Le32(2),
        Le32(2),
        Le32(10),
        FromHex("09"),
        Le32(5),  // value 10, next -> 5 (not yet defined)
        FromHex("01"),
        Le32(5),
        Le32(1),  // ClassWithId 5, metadata of 1
        Le32(20),
        FromHex("09"),
        Le32(1),  // value 20, next -> 1 (the root)
        FromHex("0B"),
    });
    const Graph graph = ReadOrFail(stream);
    const ClassObject& root = *graph.FindClass(graph.Root());
    const ClassObject& next = Class(graph, *root.Find("next"));
    EXPECT_EQ(next.GetInt32("value").Value(), 20);
    // Handles are compared, so "next" of the second node must be the root itself and not an equal
    // copy.
    EXPECT_EQ(*next.Find("next")->ReferenceValue(), graph.Root());
    // Written back with the writer's own ids (5 becomes 3), the cycle survives.
    Result<Bytes> rewritten = NrbfWriter().Write(graph);
    ASSERT_TRUE(rewritten.Ok()) << rewritten.Message();
    Result<void> same = Graph::Compare(graph, ReadOrFail(rewritten.Value()));
    EXPECT_TRUE(same.Ok()) << same.Message();
}

// A record held in place with a positive id is an object others may refer to.
TEST(NrbfReaderTest, PositiveIdsInPlaceAreSharedObjects) {
    // Both members are declared as Object, so a whole class record may stand where the value of
    // "a" is expected. Its id 3 is what makes it an object; with a negative id it would be a plain
    // value that "b" could not refer to.
    const Bytes stream = Cat({
        Header(1),
        Library(2, "Game"),
        FromHex("05"),
        Le32(1),
        Lps("Root"),
        Le32(2),
        Lps("a"),
        Lps("b"),
        FromHex("02 02"),
        Le32(2),
        nrbf_test::Int32Class(3, "Inner", {"x"}),
        Le32(99),  // a: in place, id 3
        FromHex("09"),
        Le32(3),  // b: refers to it
        FromHex("0B"),
    });
    const Graph graph = ReadOrFail(stream);
    const ClassObject& root = *graph.FindClass(graph.Root());
    // ReferenceValue() gives null for a value that is not a reference, so this has to hold before
    // the next line dereferences it.
    ASSERT_NE(root.Find("a")->ReferenceValue(), nullptr);
    EXPECT_EQ(*root.Find("a")->ReferenceValue(), *root.Find("b")->ReferenceValue());
    EXPECT_EQ(Class(graph, *root.Find("b")).GetInt32("x").Value(), 99);
}

TEST(NrbfReaderTest, NullRunsFillArrayItems) {
    // The 0D record has a one-byte count and 0E a four-byte one, which 295 needs. The typed value
    // and the nulls add up to the declared length: 1 + 1 + 3 + 295 = 300. Both arrays are defined
    // after the members that refer to them.
    const Bytes stream = Cat({
        Header(1),        Library(2, "Game"),
        FromHex("05"),    Le32(1),
        Lps("Root"),      Le32(2),
        Lps("objects"),   Lps("names"),
        FromHex("05 06"), Le32(2),
        FromHex("09"),    Le32(3),
        FromHex("09"),    Le32(4),
        FromHex("10"),    Le32(3),
        Le32(300),                  // object[300]
        FromHex("08 08"), Le32(7),  //   [0] typed Int32 7
        FromHex("0A"),    FromHex("0D 03"),
        FromHex("0E"),    Le32(295),  //   1 + 3 + 295 nulls
        FromHex("11"),    Le32(4),
        Le32(3),  // string[3]
        FromHex("0D 02"), FromHex("06"),
        Le32(5),          Lps("z"),  //   two nulls, then "z"
        FromHex("0B"),
    });
    const Graph graph = ReadOrFail(stream);
    const ClassObject& root = *graph.FindClass(graph.Root());
    const ArrayObject& objects = *graph.ResolveArray(*root.Find("objects")).Value();
    ASSERT_EQ(objects.Size(), 300u);
    EXPECT_EQ(objects.At(0).GetInt32().Value(), 7);
    std::size_t nulls = 0;
    for (const Value& item : objects.Items()) nulls += item.IsNull() ? 1u : 0u;
    // All items but the first, 300 - 1. A run that stopped early or overwrote item 0 would change
    // this count or the value checked above.
    EXPECT_EQ(nulls, 299u);
    const ArrayObject& names = *graph.ResolveArray(*root.Find("names")).Value();
    ASSERT_EQ(names.Size(), 3u);
    EXPECT_TRUE(names.At(1).IsNull());
    EXPECT_EQ(names.At(2).GetString().Value(), "z");
}

// The stream gets two more bytes, the second of which looks like another MessageEnd. The first
// MessageEnd is the one that counts, so the error points at the first extra byte, size - 2.
TEST(NrbfReaderTest, BytesAfterMessageEndAreRejectedUnlessAllowed) {
    const Bytes stream = Cat({nrbf_test::AchievementsByReferenceWriter(), FromHex("00 0B")});
    Result<Graph> strict = NrbfReader().Read(stream);
    ASSERT_FALSE(strict.Ok());
    EXPECT_EQ(strict.Error().offset, stream.size() - 2);
    EXPECT_NE(strict.Message().find("2 bytes after MessageEnd"), std::string::npos) << strict.Message();
    ReadLimits lenient;
    // Off by default, as the strict read above shows; the same bytes then read without an error.
    lenient.allowTrailingBytes = true;
    EXPECT_TRUE(NrbfReader(lenient).Read(stream).Ok());
}

}  // namespace
}  // namespace engine::nrbf
