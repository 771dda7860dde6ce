#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::FromHex;
using nrbf_test::ToHex;

constexpr std::string_view kIntListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes WriteOrFail(const Graph& graph) {
    Result<Bytes> bytes = NrbfWriter().Write(graph);
    EXPECT_TRUE(bytes.Ok()) << (bytes.Ok() ? "" : bytes.Message());
    return bytes.Ok() ? bytes.Value() : Bytes{};
}

// Every field kind of a small record, checked against bytes worked out by hand from the
// record layouts. Ids follow the single counter: root 1, library 2, the string 3 (strings are
// objects too), the list 4 (met as a member), its backing array 5 (met while writing the list).
TEST(NrbfWriterTest, SmallRecordMatchesHandWorkedBytes) {
    const Graph graph = nrbf_test::BuildSmallRecord();

    const Bytes expected = Cat({
        // SerializationHeaderRecord: 00, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
        FromHex("00  01 00 00 00  FF FF FF FF  01 00 00 00  00 00 00 00"),
        // BinaryLibrary: 0C, LibraryId 2, LibraryName LPS (length 4) "Game"
        FromHex("0C  02 00 00 00  04"),
        Ascii("Game"),
        // ClassWithMembersAndTypes: 05, ObjectId 1, Name LPS "Sample", MemberCount 7
        FromHex("05  01 00 00 00  06"),
        Ascii("Sample"),
        FromHex("07 00 00 00"),
        //   member names, each an LPS
        FromHex("05"),
        Ascii("level"),
        FromHex("05"),
        Ascii("speed"),
        FromHex("05"),
        Ascii("ratio"),
        FromHex("06"),
        Ascii("active"),
        FromHex("04"),
        Ascii("name"),
        FromHex("05"),
        Ascii("extra"),
        FromHex("03"),
        Ascii("ids"),
        //   BinaryTypeEnums: Primitive x4, String, Class, SystemClass
        FromHex("00 00 00 00  01  04  03"),
        //   AdditionalInfos: Int32, Single, Double, Boolean; (String has none);
        //   ClassTypeInfo "Sample+Extra" + LibraryId 2; SystemClass name (126 bytes, prefix 7E)
        FromHex("08 0B 06 01"),
        FromHex("0C"),
        Ascii("Sample+Extra"),
        FromHex("02 00 00 00"),
        FromHex("7E"),
        Ascii(kIntListName),
        //   LibraryId 2
        FromHex("02 00 00 00"),
        //   level 7 | speed -1.5f = 0xBFC00000 | ratio 0.1 = 0x3FB999999999999A | active true
        FromHex("07 00 00 00  00 00 C0 BF  9A 99 99 99 99 99 B9 3F  01"),
        //   name: BinaryObjectString 06, ObjectId 3, Value LPS "Bob"
        FromHex("06  03 00 00 00  03"),
        Ascii("Bob"),
        //   extra: ObjectNull
        FromHex("0A"),
        //   ids: MemberReference 09 -> 4
        FromHex("09  04 00 00 00"),
        // SystemClassWithMembersAndTypes: 04, ObjectId 4, Name (the List`1 name), MemberCount 3
        FromHex("04  04 00 00 00  7E"),
        Ascii(kIntListName),
        FromHex("03 00 00 00"),
        FromHex("06"),
        Ascii("_items"),
        FromHex("05"),
        Ascii("_size"),
        FromHex("08"),
        Ascii("_version"),
        //   BinaryTypeEnums: PrimitiveArray, Primitive, Primitive; AdditionalInfos Int32 x3
        FromHex("07 00 00  08 08 08"),
        //   _items: MemberReference -> 5 | _size 2 | _version 2 (two adds)
        FromHex("09 05 00 00 00  02 00 00 00  02 00 00 00"),
        // ArraySinglePrimitive: 0F, ObjectId 5, Length 4 (capacity after two adds), Int32
        FromHex("0F  05 00 00 00  04 00 00 00  08"),
        //   3, 5, two unused slots
        FromHex("03 00 00 00  05 00 00 00  00 00 00 00  00 00 00 00"),
        // MessageEnd
        FromHex("0B"),
    });
    EXPECT_EQ(ToHex(WriteOrFail(graph)), ToHex(expected));
}

TEST(NrbfWriterTest, DemoObjectMatchesReferenceWriter) {
    const Bytes expected = FromHex(
        "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 0C 02 00 00 00 46 46 69 73 68 69 6E 67 47 61 "
        "6D 65 43 6F 72 65 2C 20 56 65 72 73 69 6F 6E 3D 30 2E 30 2E 30 2E 30 2C 20 43 75 6C 74 75 72 65 "
        "3D 6E 65 75 74 72 61 6C 2C 20 50 75 62 6C 69 63 4B 65 79 54 6F 6B 65 6E 3D 6E 75 6C 6C 05 01 00 "
        "00 00 04 44 65 6D 6F 02 00 00 00 05 6C 65 76 65 6C 03 69 64 73 00 03 08 7E 53 79 73 74 65 6D 2E "
        "43 6F 6C 6C 65 63 74 69 6F 6E 73 2E 47 65 6E 65 72 69 63 2E 4C 69 73 74 60 31 5B 5B 53 79 73 74 "
        "65 6D 2E 49 6E 74 33 32 2C 20 6D 73 63 6F 72 6C 69 62 2C 20 56 65 72 73 69 6F 6E 3D 34 2E 30 2E "
        "30 2E 30 2C 20 43 75 6C 74 75 72 65 3D 6E 65 75 74 72 61 6C 2C 20 50 75 62 6C 69 63 4B 65 79 54 "
        "6F 6B 65 6E 3D 62 37 37 61 35 63 35 36 31 39 33 34 65 30 38 39 5D 5D 02 00 00 00 07 00 00 00 09 "
        "03 00 00 00 04 03 00 00 00 7E 53 79 73 74 65 6D 2E 43 6F 6C 6C 65 63 74 69 6F 6E 73 2E 47 65 6E "
        "65 72 69 63 2E 4C 69 73 74 60 31 5B 5B 53 79 73 74 65 6D 2E 49 6E 74 33 32 2C 20 6D 73 63 6F 72 "
        "6C 69 62 2C 20 56 65 72 73 69 6F 6E 3D 34 2E 30 2E 30 2E 30 2C 20 43 75 6C 74 75 72 65 3D 6E 65 "
        "75 74 72 61 6C 2C 20 50 75 62 6C 69 63 4B 65 79 54 6F 6B 65 6E 3D 62 37 37 61 35 63 35 36 31 39 "
        "33 34 65 30 38 39 5D 5D 03 00 00 00 06 5F 69 74 65 6D 73 05 5F 73 69 7A 65 08 5F 76 65 72 73 69 "
        "6F 6E 07 00 00 08 08 08 09 04 00 00 00 02 00 00 00 02 00 00 00 0F 04 00 00 00 04 00 00 00 08 03 "
        "00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 0B");
    Graph graph;
    ClassObject demo("Demo", std::string(nrbf_test::kLibrary));
    demo.AddInt32("level", 7).AddReference("ids", graph, graph.AddInt32List(std::vector<std::int32_t>{3, 5}));
    graph.SetRoot(graph.Add(std::move(demo)));
    EXPECT_EQ(ToHex(WriteOrFail(graph)), ToHex(expected));
}

// The two save records as the .NET runtime wrote them: negative ids for values held in place,
// ClassWithId chains, a shared empty array, a skipped id, a null tail.
TEST(NrbfWriterTest, SaveRecordsMatchReferenceWriterByteForByte) {
    EXPECT_EQ(ToHex(WriteOrFail(nrbf_test::BuildAchievements(nrbf_test::ReferenceAchievements()))),
              ToHex(nrbf_test::AchievementsByReferenceWriter()));
    EXPECT_EQ(ToHex(WriteOrFail(nrbf_test::BuildGameState(nrbf_test::ReferenceGameState()))),
              ToHex(nrbf_test::GameStateByReferenceWriter()));
}

TEST(NrbfWriterTest, NullRunsUseTheShortestRecord) {
    const MemberType element = MemberType::Class("Item", "Game");
    struct Case {
        std::size_t nulls;
        const char* expected;
    };
    for (const Case& c : {Case{1, "0A"}, Case{2, "0D 02"}, Case{255, "0D FF"}, Case{256, "0E 00 01 00 00"},
                          Case{70000, "0E 70 11 01 00"}}) {
        Graph graph;
        std::vector<Value> items(c.nulls + 1);
        const ObjectRef item = graph.Add(ClassObject("Item", "Game"));
        items[0] = Value::Reference(item);
        ClassObject root("Root", "Game");
        root.AddReference("items", graph, graph.AddArray(element, std::move(items)));
        graph.SetRoot(graph.Add(std::move(root)));
        const Bytes bytes = WriteOrFail(graph);
        // The run sits right after the first item's MemberReference (09 + 4-byte id).
        const Bytes reference = FromHex("09 04 00 00 00");
        auto at = std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end());
        ASSERT_NE(at, bytes.end()) << c.nulls;
        const Bytes run = FromHex(c.expected);
        EXPECT_TRUE(std::equal(run.begin(), run.end(), at + 5)) << c.nulls << " nulls";
    }
}

// A copied string value is one string object: written once, referred to afterwards. A string
// built separately is another object, written again, as two .NET strings would be. Asking
// again for the object asked for last does not advance the id counter, hence id 4, not 5.
TEST(NrbfWriterTest, StringsAreObjectsWithIdentity) {
    Graph graph;
    const Value shared = Value::String("hi");
    ClassObject root("Root", "Game");
    root.Add("a", MemberType::String(), shared)
        .Add("b", MemberType::String(), shared)
        .Add("c", MemberType::Object(), Value::String("hi"));
    graph.SetRoot(graph.Add(std::move(root)));
    const Bytes bytes = WriteOrFail(graph);
    const Bytes values = FromHex("06 03 00 00 00 02 68 69  09 03 00 00 00  06 04 00 00 00 02 68 69  0B");
    ASSERT_GE(bytes.size(), values.size());
    EXPECT_TRUE(
        std::equal(values.begin(), values.end(), bytes.end() - static_cast<std::ptrdiff_t>(values.size())))
        << ToHex(bytes);
}

// Libraries are announced when a type of theirs is first met, so one needed only by a member
// of a value held in place comes between the values of the object that holds it.
TEST(NrbfWriterTest, LibraryFirstNeededInsideAValueHeldInPlace) {
    Graph graph;
    ClassObject inner("Inner", "LibA");
    inner.AddEnum("kind", MemberType::Class("Kind", "LibB"), 2);
    ClassObject root("Root", "LibA");
    root.AddInt32("before", 1).AddInline("inner", std::move(inner));
    graph.SetRoot(graph.Add(std::move(root)));
    const Bytes bytes = WriteOrFail(graph);
    // ... before = 1; Inner takes id -3 when met, then announcing LibB takes 4, then Inner's record.
    const Bytes expected =
        Cat({FromHex("01 00 00 00  0C 04 00 00 00 04"), Ascii("LibB"), FromHex("05 FD FF FF FF")});
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end())
        << ToHex(bytes);
    EXPECT_TRUE(NrbfReader().Read(bytes).Ok());
}

TEST(NrbfWriterTest, RejectsGraphsItCannotWrite) {
    struct Case {
        const char* name;
        Graph graph;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"empty graph", Graph(), "no root"});
    {
        Graph graph;
        graph.Add(ClassObject("Root", "Game").Add("level", MemberType::Int32(), Value::Float(1.0f)));
        cases.push_back(
            {"value of another type", std::move(graph), "Root.level: declared Int32 but holds Single"});
    }
    {
        Graph graph;
        graph.Add(ClassObject("Root", "Game").Add("level", MemberType::Int32(), Value::Null()));
        cases.push_back({"null primitive", std::move(graph), "declared Int32 but holds null"});
    }
    {
        Graph graph;
        graph.Add(
            ClassObject("Root", "Game").Add("next", MemberType::Object(), Value::Reference(ObjectRef{7})));
        cases.push_back(
            {"dangling reference", std::move(graph), "refers to object 7, which is not in the graph"});
    }
    {
        Graph graph;
        graph.Add(ClassObject("Root", "Game").AddNull("next", MemberType::Class("Other", "")));
        cases.push_back({"class type without library", std::move(graph), "has no library"});
    }
    {
        Graph graph;
        graph.Add(ClassObject("Root", "Game").AddNull("c", MemberType::PrimitiveOf(PrimitiveType::Char)));
        cases.push_back({"unsupported primitive", std::move(graph), "Char cannot be written"});
    }
    {
        Graph graph;
        const ObjectRef array = graph.Add(ArrayObject(BinaryArrayType::Rectangular, MemberType::Int32(),
                                                      {2, 2}, {}, std::vector<Value>(3, Value::Int32(0))));
        graph.SetRoot(array);
        cases.push_back({"items not matching lengths", std::move(graph), "item count does not match"});
    }
    {
        Graph graph;
        ClassObject nested("Leaf", "Game");
        for (int depth = 0; depth < 40; ++depth) {
            ClassObject outer("Node", "Game");
            outer.AddInline("child", std::move(nested));
            nested = std::move(outer);
        }
        graph.Add(std::move(nested));
        cases.push_back({"nesting too deep", std::move(graph), "nest deeper than 32"});
    }
    for (const Case& c : cases) {
        Result<Bytes> bytes = NrbfWriter().Write(c.graph);
        ASSERT_FALSE(bytes.Ok()) << c.name;
        EXPECT_NE(bytes.Message().find(c.message), std::string::npos) << c.name << ": " << bytes.Message();
    }
}

}  // namespace
}  // namespace engine::nrbf
