/*
 * Turns the game state and the achievements into .NET Remoting Binary Format bytes and back, with
 * an object graph in between. Writing fills a Graph, sets its root and hands it to NrbfWriter;
 * reading parses the bytes into a Graph and walks it from the root with an ObjectReader. Both
 * directions use the records' own visit functions, with MemberWriter or FieldReader as the
 * visitor, which keeps names and order the same on both sides. The nested achievement entries are
 * written and read by hand, so those two sides must be changed together.
 */
#include "game/core/BinaryFormatter.h"

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "engine/io/nrbf/ObjectReader.h"

namespace game {
namespace {

using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectRef;
using engine::nrbf::Result;
using engine::nrbf::Value;

// The plus sign is .NET's notation for a nested type. Files already saved carry these names, so a
// changed constant would no longer agree with them.
const std::string kPropertiesClass = "AchievementData+AchievementDataProperties";
const std::string kPropDataClass = "AchievementData+PropData";
const std::string kPropertyTypeClass = "PropertyTypeForAchiev";

/// Appends fields as members of the matching primitive type, or as a List`1 of Int32.
class MemberWriter {
public:
    MemberWriter(Graph& graph, ClassObject& object) : m_graph(graph), m_object(object) {}
    // The C++ type of a field picks the overload, so changing a field from int to float also
    // changes the member type written to the file.
    void operator()(const char* name, double value) { m_object.AddDouble(name, value); }
    void operator()(const char* name, float value) { m_object.AddFloat(name, value); }
    void operator()(const char* name, int value) { m_object.AddInt32(name, value); }
    void operator()(const char* name, bool value) { m_object.AddBool(name, value); }
    void operator()(const char* name, const std::vector<int>& values) {
        // The list becomes an object of its own in the graph, and the member holds a reference to
        // it.
        m_object.AddReference(name, m_graph, m_graph.AddInt32List(values));
    }

private:
    Graph& m_graph;
    ClassObject& m_object;
};

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes) {
    return engine::nrbf::NrbfReader().Read(bytes);
}

ClassObject PropDataObject(Graph& graph, const AchievementData::PropData& tier) {
    ClassObject object(kPropDataClass, BinaryFormatter::kLibrary);
    AchievementData::PropData::VisitFields(tier, MemberWriter(graph, object));
    return object;
}

/// Lets a field visitor read through an ObjectReader: one Read per field, by name.
struct FieldReader {
    engine::nrbf::ObjectReader& reader;
    template <typename Field>
    void operator()(const char* name, Field& field) {
        reader.Read(name, field);
    }
};

}  // namespace

Result<std::vector<std::uint8_t>> BinaryFormatter::Serialize(const GameDataScript& record) const {
    Graph graph;
    ClassObject root("GameDataScript", kLibrary);
    GameDataScript::VisitFields(record, MemberWriter(graph, root));
    // The root is moved into the graph here, so its fields must all have been added before.
    graph.SetRoot(graph.Add(std::move(root)));
    return engine::nrbf::NrbfWriter().Write(graph);
}

Result<std::vector<std::uint8_t>> BinaryFormatter::Serialize(const AchievementData& r) const {
    Graph graph;
    std::vector<Value> entries;
    entries.reserve(r.AchievementDataProp.size());
    for (const AchievementData::AchievementDataProperties& properties : r.AchievementDataProp) {
        std::vector<Value> tiers;
        tiers.reserve(properties.NumberOfUpdates.size());
        for (const AchievementData::PropData& tier : properties.NumberOfUpdates)
            tiers.push_back(Value::Inline(PropDataObject(graph, tier)));
        // Tiers stand inline in their array, being value types, while the entries are separate
        // objects held by reference. Two achievements of three tiers each give two arrays of three
        // inline values and one list of two references. Each array is added first because its
        // entry needs the reference.
        const ObjectRef tierArray =
            graph.AddArray(MemberType::Class(kPropDataClass, kLibrary), std::move(tiers));
        ClassObject entry(kPropertiesClass, kLibrary);
        entry.AddReference("NumberOfUpdates", graph, tierArray)
            .AddEnum("PropertyType", MemberType::Class(kPropertyTypeClass, kLibrary),
                     static_cast<std::int32_t>(properties.PropertyType))
            .AddBool("AchievementCompleted", properties.AchievementCompleted);
        entries.push_back(Value::Reference(graph.Add(std::move(entry))));
    }
    ClassObject root("AchievementData", kLibrary);
    root.AddReference("AchievementDataProp", graph,
                      graph.AddList(MemberType::Class(kPropertiesClass, kLibrary), std::move(entries)));
    AchievementData::VisitScalarFields(r, MemberWriter(graph, root));
    graph.SetRoot(graph.Add(std::move(root)));
    return engine::nrbf::NrbfWriter().Write(graph);
}

Result<GameDataScript> BinaryFormatter::DeserializeGameData(std::span<const std::uint8_t> bytes) const {
    Result<Graph> graph = ReadGraph(bytes);
    if (!graph) return graph.Error();
    GameDataScript record;
    engine::nrbf::ObjectReader reader = engine::nrbf::ObjectReader::Root(graph.Value(), "GameDataScript");
    GameDataScript::VisitFields(record, FieldReader{reader});
    // The status is asked once, after the last field; on failure the partly filled record is
    // dropped and the error returned.
    if (Result<void> status = reader.Status(); !status) return status.Error();
    return record;
}

Result<AchievementData> BinaryFormatter::DeserializeAchievements(std::span<const std::uint8_t> bytes) const {
    Result<Graph> graph = ReadGraph(bytes);
    if (!graph) return graph.Error();
    AchievementData record;
    engine::nrbf::ObjectReader reader = engine::nrbf::ObjectReader::Root(graph.Value(), "AchievementData");
    reader.ReadEach("AchievementDataProp", kPropertiesClass, [&record](engine::nrbf::ObjectReader& entry) {
        // The reference into the vector stays valid during this callback, because the next element
        // is appended when the next entry is read.
        AchievementData::AchievementDataProperties& properties = record.AchievementDataProp.emplace_back();
        entry.ReadEach("NumberOfUpdates", kPropDataClass, [&properties](engine::nrbf::ObjectReader& tier) {
            AchievementData::PropData::VisitFields(properties.NumberOfUpdates.emplace_back(),
                                                   FieldReader{tier});
        });
        entry.Read("PropertyType", properties.PropertyType);
        entry.Read("AchievementCompleted", properties.AchievementCompleted);
    });
    AchievementData::VisitScalarFields(record, FieldReader{reader});
    if (Result<void> status = reader.Status(); !status) return status.Error();
    return record;
}

}  // namespace game
