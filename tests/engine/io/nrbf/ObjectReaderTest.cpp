/*
 * Builds object graphs in memory, reads typed values back out of them and checks either the values
 * or the exact error text. No serialized bytes are involved, so a failure here points at the
 * mapping from members to C++ values. Several tests go through ReadSmall, which chains its reads
 * and looks at the status once at the end; others start from a valid graph and damage it through
 * the mutable accessors before reading. The messages are compared whole, so changing the wording
 * of an error means changing these tests too.
 */
#include "engine/io/nrbf/ObjectReader.h"
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::nrbf {
namespace {

const std::string kLibrary(nrbf_test::kLibrary);

// The defaults differ from the values the tests store, so a member that was left alone can be told
// from one that was read. The list starts non-empty to show whether reading replaces it or leaves
// it.
struct Small {
    std::int32_t level = -1;
    double money = -1;
    std::vector<std::int32_t> ids = {99};
};

// The reads are chained without checks between them because the reader holds on to its first
// failure. With both money and ids absent, the message names money, the earlier read.
Result<Small> ReadSmall(const Graph& graph, ObjectReader::Missing missing = ObjectReader::Missing::Fail) {
    Small small;
    ObjectReader root = ObjectReader::Root(graph, "Small", missing);
    root.Read("level", small.level).Read("money", small.money).Read("ids", small.ids);
    if (Result<void> status = root.Status(); !status) return status.Error();
    return small;
}

TEST(ObjectReaderTest, MapsMembersByNameInAnyOrderAndSkipsExtras) {
    Graph graph;
    ClassObject small("Small", kLibrary);
    // The members are stored in the reverse of the order ReadSmall asks for them, with an unknown
    // one in between, so reading by position would fail.
    small.AddReference("ids", graph, graph.AddInt32List(std::vector<std::int32_t>{4, 5, 6}))
        .AddString("added later", "ignored")
        .AddDouble("money", 2.5)
        .AddInt32("level", 3);
    graph.SetRoot(graph.Add(std::move(small)));
    Result<Small> read = ReadSmall(graph);
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().level, 3);
    EXPECT_EQ(read.Value().money, 2.5);
    EXPECT_EQ(read.Value().ids, (std::vector<std::int32_t>{4, 5, 6}));
}

TEST(ObjectReaderTest, MissingMembersFailOrKeepTheirDefaults) {
    Graph graph;
    // There is no SetRoot here: the only object added serves as the root. It has level but neither
    // money nor ids.
    graph.Add(ClassObject("Small", kLibrary).AddInt32("level", 3));
    Result<Small> strict = ReadSmall(graph);
    ASSERT_FALSE(strict.Ok());
    EXPECT_EQ(strict.Message(), "Small.money: no such member");
    Result<Small> lenient = ReadSmall(graph, ObjectReader::Missing::KeepDefault);
    ASSERT_TRUE(lenient.Ok()) << lenient.Message();
    EXPECT_EQ(lenient.Value().level, 3);
    EXPECT_EQ(lenient.Value().money, -1);
    EXPECT_EQ(lenient.Value().ids, std::vector<std::int32_t>{99});
}

TEST(ObjectReaderTest, FailuresNameTheMemberPath) {
    Graph graph = nrbf_test::BuildAchievements(nrbf_test::ReferenceAchievements());
    // Make the first tier of the second entry carry a Boolean where Progress is an Int32.
    const ClassObject& root = *graph.FindClass(graph.Root());
    // Walks down to one tier through the list's backing array: entry 1 is held by reference, its
    // tiers sit in an array of their own, and each tier is an inline value.
    const ClassObject& list = *graph.ResolveClass(*root.Find("AchievementDataProp")).Value();
    const ArrayObject& entries = *graph.ResolveArray(*list.Find("_items")).Value();
    const ObjectRef entry = *entries.At(1).ReferenceValue();
    const ObjectRef tiers = graph.FindClass(entry)->GetReference("NumberOfUpdates").Value();
    // Works on a copy because the lookup gives only const access; the changed tier is then stored
    // back over the original slot. Value 1 of the tier is its Progress member, as the expected
    // message shows.
    ClassObject tier = *graph.FindArray(tiers)->At(0).InlineValue();
    tier.MutableValueAt(1) = Value::Bool(true);
    graph.MutableArray(tiers)->MutableAt(0) = Value::Inline(std::move(tier));

    Result<nrbf_test::AchievementsFixture> read = nrbf_test::ReadAchievements(graph);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Message(),
              "AchievementData.AchievementDataProp[1].NumberOfUpdates[0].Progress: expected Int32, found "
              "Boolean true");
    // Reading directly from the class object reports errors in the same form as ObjectReader, with
    // the class name first and then the member.
    EXPECT_EQ(root.GetDouble("AchievementWindowViewed").Message(),
              "AchievementData.AchievementWindowViewed: expected Double, found Boolean false");
    EXPECT_EQ(root.FindMember("money").Message(), "AchievementData has no member 'money'");
}

TEST(ObjectReaderTest, EnumsComeInPlaceOrAsPrimitivesAndMustFit) {
    // The two underlying types decide what fits: 300 is valid for the 32-bit enum although it
    // names no enumerator, but is above the int8_t maximum of 127.
    enum class Small8 : std::int8_t { A = 1 };
    enum class Wide : std::int32_t { A = 1 };
    Graph graph;
    ClassObject root("Root", kLibrary);
    root.AddEnum("inPlace", MemberType::Class("Kind", kLibrary), 7)
        .AddInt32("plain", 300)
        .AddBool("flag", true);
    graph.Add(std::move(root));
    Wide inPlace{};
    Wide plain{};
    ObjectReader reader = ObjectReader::Root(graph, "Root");
    reader.Read("inPlace", inPlace).Read("plain", plain);
    ASSERT_TRUE(reader.Ok()) << reader.Status().Message();
    EXPECT_EQ(static_cast<int>(inPlace), 7);
    EXPECT_EQ(static_cast<int>(plain), 300);

    Small8 narrow = Small8::A;
    // Each expected failure gets a new reader, since one that has already failed would keep
    // reporting its first error.
    ObjectReader tooWide = ObjectReader::Root(graph, "Root");
    tooWide.Read("plain", narrow);
    EXPECT_EQ(tooWide.Status().Message(), "Root.plain: enum value 300 out of range");
    // A rejected value must leave the target as it was.
    EXPECT_EQ(narrow, Small8::A);
    ObjectReader notAnEnum = ObjectReader::Root(graph, "Root");
    notAnEnum.Read("flag", plain);
    EXPECT_EQ(notAnEnum.Status().Message(), "Root.flag: expected an enum value, found Boolean true");
}

// List rules the .NET reader does not check, each applied to the Int32 list of a fresh record.
TEST(ObjectReaderTest, MalformedListsAreRejected) {
    struct Case {
        const char* name;
        std::function<void(Graph&, ClassObject& list)> damage;
        const char* message;  // empty: the list reads as empty
    };
    // In the list record, value 0 is _items and value 1 is _size. Three added numbers give a
    // backing array of capacity 4, so a _size of 5 is the case that runs past it.
    const std::vector<Case> cases = {
        {"size above capacity", [](Graph&, ClassObject& list) { list.MutableValueAt(1) = Value::Int32(5); },
         "Small.ids: list _size 5 exceeds its capacity 4"},
        {"negative size", [](Graph&, ClassObject& list) { list.MutableValueAt(1) = Value::Int32(-1); },
         "Small.ids: list _size -1 is negative"},
        {"items refer to a class record",
         [](Graph& graph, ClassObject& list) { list.MutableValueAt(0) = Value::Reference(graph.Root()); },
         "Small.ids: list _items: expected an array, found class object Small"},
        {"null items with a size", [](Graph&, ClassObject& list) { list.MutableValueAt(0) = Value::Null(); },
         "Small.ids: list _items is null but _size is 3"},
        {"null items of an empty list",
         [](Graph&, ClassObject& list) {
             // Null items are accepted only together with a zero size, so both values change here;
             // the case above changes the items alone and must fail.
             list.MutableValueAt(0) = Value::Null();
             list.MutableValueAt(1) = Value::Int32(0);
         },
         ""},
        {"items of another type",
         [](Graph& graph, ClassObject& list) {
             // The replacement has three elements, enough for the _size of 3, which leaves the
             // element type as the only thing wrong.
             list.MutableValueAt(0) = Value::Reference(
                 graph.AddArray(MemberType::Float(), {Value::Float(1), Value::Float(2), Value::Float(3)}));
         },
         "Small.ids: list _items is Single[3]"},
    };
    // Each case damages its own graph, so no damage carries over to the next one.
    for (const Case& c : cases) {
        Graph graph;
        ClassObject small("Small", kLibrary);
        small.AddInt32("level", 1)
            .AddDouble("money", 1)
            .AddReference("ids", graph, graph.AddInt32List(std::vector<std::int32_t>{1, 2, 3}));
        graph.SetRoot(graph.Add(std::move(small)));
        const ObjectRef list = graph.FindClass(graph.Root())->GetReference("ids").Value();
        // The list is found again through the finished root, which makes the damage land on the
        // very object that ReadSmall will reach.
        c.damage(graph, *graph.MutableClass(list));
        Result<Small> read = ReadSmall(graph);
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(read.Ok()) << c.name << ": " << read.Message();
            EXPECT_TRUE(read.Value().ids.empty()) << c.name;
        } else {
            ASSERT_FALSE(read.Ok()) << c.name;
            EXPECT_EQ(read.Message(), c.message) << c.name;
        }
    }
}

TEST(ObjectReaderTest, RejectsObjectsOfTheWrongClass) {
    Graph achievements = nrbf_test::BuildAchievements(nrbf_test::ReferenceAchievements());
    // The root's class name is checked before any member is read, so the message has no member
    // path.
    EXPECT_EQ(nrbf_test::ReadGameState(achievements).Message(), "GameDataScript: root is a AchievementData");

    Graph graph;
    const ObjectRef stranger = graph.Add(ClassObject("Stranger", kLibrary));
    const MemberType entry = MemberType::Class("AchievementData+AchievementDataProperties", kLibrary);
    ClassObject root("AchievementData", kLibrary);
    // The list is declared with the right element type but holds an object of another class; the
    // check has to look at the object itself, not at the declaration.
    root.AddReference("AchievementDataProp", graph, graph.AddList(entry, {Value::Reference(stranger)}));
    // SetRoot is needed because the stranger and the list were added before the root object.
    graph.SetRoot(graph.Add(std::move(root)));
    EXPECT_EQ(nrbf_test::ReadAchievements(graph).Message(),
              "AchievementData.AchievementDataProp[0]: expected AchievementData+AchievementDataProperties, "
              "found Stranger");
}

// Lists are recognised by their List`1 prefix and element name, never by library strings, and
// plain arrays read like lists.
TEST(ObjectReaderTest, AcceptsOtherRuntimeVersionsShortLibraryNamesAndArrays) {
    Graph graph;
    ClassObject list(
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]");
    // Only the first _size items count: of 8, 9, 0, 0 the reader must return 8 and 9 and drop the
    // spare capacity.
    list.AddReference("_items", graph, graph.AddInt32Array(std::vector<std::int32_t>{8, 9, 0, 0}))
        .AddInt32("_size", 2)
        .AddInt32("_version", 17);
    const ObjectRef listRef = graph.Add(std::move(list));
    ClassObject small("Small", "FishingGameCore");
    small.AddInt32("level", 1).AddDouble("money", 1).AddReference("ids", graph, listRef);
    graph.SetRoot(graph.Add(std::move(small)));
    Result<Small> read = ReadSmall(graph);
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().ids, (std::vector<std::int32_t>{8, 9}));

    // Value 2 is ids, the third member added above. A plain array has no _size, so all three of
    // its elements are read.
    graph.MutableClass(graph.Root())->MutableValueAt(2) =
        Value::Reference(graph.AddInt32Array(std::vector<std::int32_t>{1, 2, 3}));
    read = ReadSmall(graph);
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().ids, (std::vector<std::int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace engine::nrbf
