/*
 * Checks how the reader treats bad input, in three ways that build on each other. A table of
 * hand-made streams, each with one defect, pins the error text and mostly the exact byte it names.
 * Valid streams are then cut at each length, and finally changed one byte at a time, where the
 * reader may either refuse the result or accept a graph that survives writing and reading. The
 * small builders at the top fix the byte layout, so the offsets in the table hold only while those
 * builders keep their sizes.
 */
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::FromHex;
using nrbf_test::Header;
using nrbf_test::Int32Class;
using nrbf_test::Le32;
using nrbf_test::Library;
using nrbf_test::Lps;

// Header (bytes 0-16) and library 2 (17-26): the start of most streams below.
Bytes Start(std::int32_t rootId = 1) {
    return Cat({Header(rootId), Library(2, "Game")});
}

// A class record "Root" of library 2 with one member "a" declared as `type` + `info`, placed
// after Start(): the type byte is at 43, the info at 44, the values at 48 + the info size.
Bytes RootWith(const Bytes& type, const Bytes& info = {}) {
    // After the 27 bytes of Start() the type byte lands at 27 + 1 + 4 + 5 + 4 + 2 = 43. The last
    // field is the record's own library id, not a member value: a case that gets as far as the
    // values has to append them itself.
    return Cat({FromHex("05"), Le32(1), Lps("Root"), Le32(1), Lps("a"), type, info, Le32(2)});
}

// "Root" with two members "a" and "b" declared as Object; the values start at byte 51.
Bytes TwoObjects() {
    // Object carries no extra type info, so the library id follows the two type bytes (45 and 46)
    // directly, at 47 to 50.
    return Cat({FromHex("05"), Le32(1), Lps("Root"), Le32(2), Lps("a"), Lps("b"), FromHex("02 02"), Le32(2)});
}

// The MessageEnd record is its type byte alone, so each kEnd makes a stream one byte longer.
const Bytes kEnd = FromHex("0B");

// One damaged stream, the limits to read it with, and the error it must give. Most rows stop after
// the offset and so run with the reader's default limits.
struct Case {
    const char* name;
    Bytes stream;
    // A fragment to be found anywhere in the message, so the wording around it may change without
    // breaking the case.
    const char* message;
    // Counted from the first byte of the stream. Left empty, the exact position goes unchecked,
    // but it must still lie within the stream.
    std::optional<std::size_t> offset;
    ReadLimits limits = {};
};

// The parameter is a plain function pointer, so a lambda passed here must capture nothing. It
// edits a copy of the default limits, which lets a case name just the limit it lowers.
ReadLimits With(void (*change)(ReadLimits&)) {
    ReadLimits limits;
    change(limits);
    return limits;
}

// Wraps a leaf in `depth` nodes, each holding the previous one in place rather than by reference,
// since only records held in place count towards the nesting limit under test.
Bytes Nested(std::size_t depth) {
    ClassObject leaf("Leaf", "Game");
    leaf.AddInt32("x", 1);
    for (std::size_t i = 0; i < depth; ++i) {
        ClassObject outer("Node", "Game");
        // This leaves `leaf` moved from; the next line gives it the new, larger chain, so each
        // round wraps all that was built before.
        outer.AddInline("child", std::move(leaf));
        leaf = std::move(outer);
    }
    Graph graph;
    graph.Add(std::move(leaf));
    // With the leaf, the chain has depth + 1 records, and the writer's limit is raised to match.
    // Nested(40) gives 41 levels, which the writer must accept for the reader to have something to
    // refuse at 32.
    return NrbfWriter(depth + 1).Write(graph).Value();
}

// Which byte is blamed depends on the defect. For the duplicate object id, the first record with
// its value fills bytes 27 to 52, the second starts at 53, and the error names its id field at 54.
// A dangling reference is blamed on the start of the reference record at 48, not on the id at 49.
// A missing root is blamed on byte 1, the root id in the header, although it takes the rest of the
// stream to find out. Changing the length of a name moves the offsets behind it.
std::vector<Case> Cases() {
    // Length prefixes hold seven bits per byte, lowest first. FF FF FF FF 07 is 2^31-1, still a
    // legal length, so the error is the missing text at 27; with 08 as the last byte the prefix
    // itself is too large and is blamed at 22. Member values and primitive items can be checked
    // against the bytes left, as three Int32 members need 12 bytes. Object items cannot: a null
    // run of five bytes can stand for 2147483647 of them, so a fixed limit on the item count has
    // to stop it.
    std::vector<Case> cases = {
        {"empty input", {}, "stream ends inside the stream header", 0},
        {"no header", kEnd, "expected the SerializationHeader record", 0},
        {"format version 2.0", Cat({FromHex("00"), Le32(1), Le32(-1), Le32(2), Le32(0), kEnd}),
         "unsupported format version 2.0", 9},
        {"no MessageEnd", Cat({Start(), Int32Class(1, "Root", {"a"}), Le32(5)}),
         "stream ends before MessageEnd", 53},
        {"undefined record type", Cat({Header(), FromHex("13")}), "undefined record type 0x13", 17},
        {"reference at the top level", Cat({Header(), FromHex("09"), Le32(1)}),
         "MemberReference record not allowed at the top level", 17},
        {"record without member types",
         Cat({Header(), FromHex("03"), Le32(1), Lps("Root"), Le32(0), Le32(2)}), "not supported", 17},
        {"remoting call", Cat({Header(), FromHex("15")}), "remoting calls", 17},
        {"length prefix of six bytes", Cat({Header(), FromHex("0C"), Le32(2), FromHex("80 80 80 80 80 01")}),
         "exceeds 2^31-1", 22},
        {"length prefix above 2^31-1", Cat({Header(), FromHex("0C"), Le32(2), FromHex("FF FF FF FF 08")}),
         "exceeds 2^31-1", 22},
        {"string longer than the stream",
         Cat({Header(), FromHex("06"), Le32(1), FromHex("FF FF FF FF 07"), kEnd}),
         "stream ends inside string value (needs 2147483647 bytes", 27},
        {"name over the limit", Cat({Header(), Library(2, std::string(5000, 'x'))}),
         "longer than the limit of 4096", 22},
        {"huge member count", Cat({Start(), FromHex("05"), Le32(1), Lps("Root"), Le32(0x7FFFFFFF)}),
         "member count 2147483647 outside 0..256", 37},
        {"negative member count", Cat({Start(), FromHex("05"), Le32(1), Lps("Root"), Le32(-1)}),
         "member count -1", 37},
        {"member values past the end", Cat({Start(), Int32Class(1, "Root", {"a", "b", "c"}), kEnd}),
         "needs at least 12 bytes of member values", 27},
        {"huge primitive array",
         Cat({Header(), FromHex("0F"), Le32(1), Le32(0x7FFFFFFF), FromHex("08"), kEnd}),
         "array items need more bytes than are left", 17},
        {"huge object array",
         Cat({Header(), FromHex("10"), Le32(1), Le32(0x7FFFFFFF), FromHex("0E"), Le32(0x7FFFFFFF), kEnd}),
         "array of more than 65536 items", 17},
        {"negative array length", Cat({Header(), FromHex("0F"), Le32(1), Le32(-5), FromHex("08"), kEnd}),
         "negative array length -5", 22},
        {"array rank 0", Cat({Header(), FromHex("07"), Le32(1), FromHex("02"), Le32(0)}),
         "array rank 0 does not suit", 23},
        {"single array of rank 2", Cat({Header(), FromHex("07"), Le32(1), FromHex("00"), Le32(2)}),
         "array rank 2 does not suit", 23},
        {"rank over the limit", Cat({Header(), FromHex("07"), Le32(1), FromHex("02"), Le32(1000)}),
         "array rank 1000", 23},
        {"undefined array shape", Cat({Header(), FromHex("07"), Le32(1), FromHex("06")}),
         "invalid array shape 6", 22},
        {"undefined binary type", Cat({Start(), RootWith(FromHex("08"))}), "invalid binary type 8", 43},
        {"primitive type 0", Cat({Start(), RootWith(FromHex("00"), FromHex("00"))}),
         "invalid primitive type 0", 44},
        {"primitive type 4", Cat({Start(), RootWith(FromHex("00"), FromHex("04"))}),
         "invalid primitive type 4", 44},
        {"primitive type Null", Cat({Start(), RootWith(FromHex("07"), FromHex("11"))}),
         "invalid primitive type 17", 44},
        {"primitive type String", Cat({Start(), RootWith(FromHex("00"), FromHex("12"))}),
         "invalid primitive type 18", 44},
        {"primitive type 19", Cat({Header(), FromHex("0F"), Le32(1), Le32(0), FromHex("13")}),
         "invalid primitive type 19", 26},
        {"Char members", Cat({Start(), RootWith(FromHex("00"), FromHex("03"))}),
         "unsupported primitive type Char", 44},
        {"Decimal typed value", Cat({Start(), RootWith(FromHex("02")), FromHex("08 05")}),
         "unsupported primitive type Decimal", 49},
        {"null run past the array", Cat({Header(), FromHex("10"), Le32(1), Le32(2), FromHex("0D 03"), kEnd}),
         "null run of 3 where 2 array items are left", 26},
        {"null run among members", Cat({Start(), RootWith(FromHex("02")), FromHex("0D 02"), kEnd}),
         "ObjectNullMultiple256 record among class members", 48},
        {"empty null run", Cat({Header(), FromHex("10"), Le32(1), Le32(2), FromHex("0E"), Le32(0), kEnd}),
         "null run of 0", 26},
        {"deep nesting", Nested(40), "records held in place nest deeper than 32", std::nullopt},
        {"metadata naming itself", Cat({Header(), FromHex("01"), Le32(1), Le32(1), kEnd}),
         "metadata id 1 names no earlier class record", 22},
        {"metadata naming a later record",
         Cat({Start(), FromHex("01"), Le32(1), Le32(3), Int32Class(3, "Other", {"x"}), Le32(0), kEnd}),
         "metadata id 3 names no earlier class record", 32},
        {"dangling reference", Cat({Start(), RootWith(FromHex("02")), FromHex("09"), Le32(7), kEnd}),
         "reference to object id 7, which the stream never defines", 48},
        {"reference to id 0", Cat({Start(), RootWith(FromHex("02")), FromHex("09"), Le32(0), kEnd}),
         "reference to id 0, which is not positive", 48},
        {"reference to a value held in place",
         Cat({Start(), TwoObjects(), Int32Class(-3, "S", {"x"}), Le32(1), FromHex("09"), Le32(-3), kEnd}),
         "reference to id -3, which is not positive", 74},
        {"duplicate object id",
         Cat({Start(), Int32Class(1, "Root", {"a"}), Le32(5), Int32Class(1, "Root", {"a"}), Le32(6), kEnd}),
         "duplicate object id 1", 54},
        {"duplicate id of a value in place",
         Cat({Start(), TwoObjects(), Int32Class(-4, "S", {"x"}), Le32(1), FromHex("01"), Le32(-4), Le32(-4),
              Le32(2), kEnd}),
         "duplicate object id -4", 75},
        {"duplicate library id", Cat({Start(), Library(2, "Other"), kEnd}), "duplicate library id 2", 28},
        {"library id 0", Cat({Header(), Library(0, "Game")}), "library id 0 is not positive", 18},
        {"empty library name", Cat({Header(), Library(2, "")}), "empty library name", 18},
        {"undefined library", Cat({Header(), Int32Class(1, "Root", {"a"}), Le32(5), kEnd}),
         "library id 2 names no earlier BinaryLibrary", 35},
        {"undefined library of a member",
         Cat({Header(), FromHex("04"), Le32(1), Lps("Root"), Le32(1), Lps("a"), FromHex("04"), Lps("T"),
              Le32(9), kEnd}),
         "library id 9 names no earlier BinaryLibrary", 36},
        {"object id 0", Cat({Start(), Int32Class(0, "Root", {"a"}), Le32(5), kEnd}), "object id 0", 28},
        {"negative id at the top level", Cat({Start(), Int32Class(-1, "Root", {"a"}), Le32(5), kEnd}),
         "is negative outside a value held in place", 28},
        {"root names no object", Cat({Start(9), Int32Class(1, "Root", {"a"}), Le32(5), kEnd}),
         "root id 9 names no object", 1},
        {"root names a string", Cat({Header(), FromHex("06"), Le32(1), Lps("x"), kEnd}),
         "root id 1 names a string", 1},
        {"bytes after MessageEnd", Cat({Start(), Int32Class(1, "Root", {"a"}), Le32(5), kEnd, kEnd}),
         "1 bytes after MessageEnd", 54},
        {"input over the size limit", Cat({Start(), Int32Class(1, "Root", {"a"}), Le32(5), kEnd}),
         "larger than the limit of 32", 0, With([](ReadLimits& l) { l.maxInputBytes = 32; })},
        {"too many values",
         Cat({Start(), Int32Class(1, "Root", {"a", "b", "c"}), Le32(1), Le32(2), Le32(3), kEnd}),
         "more than 2 values", 27, With([](ReadLimits& l) { l.maxValues = 2; })},
    };
    return cases;
}

TEST(NrbfMalformedTest, EachDefectGivesItsErrorAndOffset) {
    for (const Case& c : Cases()) {
        Result<Graph> graph = NrbfReader(c.limits).Read(c.stream);
        // ASSERT rather than EXPECT, because the checks below ask for an error, which an accepted
        // stream does not have.
        ASSERT_FALSE(graph.Ok()) << c.name;
        EXPECT_NE(graph.Message().find(c.message), std::string::npos) << c.name << ": " << graph.Message();
        // An offset equal to the size is allowed and means the end of the stream: without
        // MessageEnd, the stream is 53 bytes long and the error is at 53.
        EXPECT_LE(graph.Error().offset, c.stream.size()) << c.name;
        // Only the deep nesting case has no offset; its stream comes from the writer, not from
        // bytes counted by hand.
        if (c.offset) {
            EXPECT_EQ(graph.Error().offset, *c.offset) << c.name << ": " << graph.Message();
            // The position must be in the message text as well as in the error's field, and the
            // two must agree.
            EXPECT_NE(graph.Message().find("at byte " + std::to_string(*c.offset)), std::string::npos)
                << c.name;
        }
    }
}

// Mixes streams of the reference writer with one of NrbfWriter, so that the cuts also fall inside
// the record kinds that BuildAllKinds adds.
std::vector<Bytes> ValidStreams() {
    return {nrbf_test::AchievementsByReferenceWriter(), nrbf_test::GameStateByReferenceWriter(),
            NrbfWriter().Write(nrbf_test::BuildAllKinds()).Value()};
}

TEST(NrbfMalformedTest, TruncationAtEveryByteIsAnError) {
    for (const Bytes& stream : ValidStreams()) {
        // The whole stream must be readable first, or the failures of its prefixes would prove
        // nothing about the cut.
        ASSERT_TRUE(NrbfReader().Read(stream).Ok());
        // Starts with the empty prefix and stops one byte short of the full stream, where just the
        // final MessageEnd is gone.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const Bytes prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
            Result<Graph> graph = NrbfReader().Read(prefix);
            ASSERT_FALSE(graph.Ok()) << "prefix of " << length << " bytes";
            // The reader may not point past the bytes it was given, even where a length in the
            // prefix promises more.
            EXPECT_LE(graph.Error().offset, length) << graph.Message();
        }
    }
}

// Whatever a damaged stream still parses to must write and read back to the same graph. Every
// byte of two streams, set to 0xFF (huge lengths and ids) and off by one; the fuzzer covers more.
TEST(NrbfMalformedTest, CorruptedBytesFailCleanlyOrRoundTrip) {
    for (const Bytes& stream : {nrbf_test::AchievementsByReferenceWriter(),
                                NrbfWriter().Write(nrbf_test::BuildAllKinds()).Value()}) {
        for (std::size_t at = 0; at < stream.size(); ++at) {
            // Flipping the lowest bit moves a byte up or down by one: 0x08 becomes 0x09 and 0x09
            // becomes 0x08. A byte that is 0xFF already is left as it was by the first replacement
            // and must then simply round-trip.
            for (const std::uint8_t replacement :
                 {std::uint8_t{0xFF}, static_cast<std::uint8_t>(stream[at] ^ 0x01)}) {
                // A fresh copy for each replacement keeps the damage to one byte, so the position
                // in a failure message is the whole cause.
                Bytes damaged = stream;
                damaged[at] = replacement;
                Result<Graph> graph = NrbfReader().Read(damaged);
                if (!graph.Ok()) {
                    EXPECT_FALSE(graph.Message().empty());
                    continue;
                }
                // Ties the two sides together: whatever the reader accepts under its default
                // limits, the writer must accept under its own. Loosening a check in the reader
                // alone can fail here.
                Result<Bytes> rewritten = NrbfWriter().Write(graph.Value());
                ASSERT_TRUE(rewritten.Ok()) << "byte " << at << ": " << rewritten.Message();
                Result<Graph> again = NrbfReader().Read(rewritten.Value());
                ASSERT_TRUE(again.Ok()) << "byte " << at << ": " << again.Message();
                // Compares graphs, not bytes, since the writer gives out its own object ids and a
                // damaged id may leave the graph the same.
                Result<void> same = Graph::Compare(graph.Value(), again.Value());
                EXPECT_TRUE(same.Ok()) << "byte " << at << ": " << same.Message();
            }
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
