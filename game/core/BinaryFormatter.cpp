#include "game/core/BinaryFormatter.h"

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"

#include <optional>

namespace game {
namespace {

using engine::nrbf::ClassObject;
using engine::nrbf::Failure;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectRef;
using engine::nrbf::Result;
using engine::nrbf::Value;

const std::string kPropertiesClass = "AchievementData+AchievementDataProperties";
const std::string kPropDataClass = "AchievementData+PropData";
const std::string kPropertyTypeClass = "PropertyTypeForAchiev";

/// Appends fields as members of the matching primitive type, or as a List`1 of Int32.
class MemberWriter {
public:
    MemberWriter(Graph& graph, ClassObject& object) : m_graph(graph), m_object(object) {}
    void operator()(const char* name, double value) { m_object.AddDouble(name, value); }
    void operator()(const char* name, float value) { m_object.AddFloat(name, value); }
    void operator()(const char* name, int value) { m_object.AddInt32(name, value); }
    void operator()(const char* name, bool value) { m_object.AddBool(name, value); }
    void operator()(const char* name, const std::vector<int>& values) {
        m_object.AddReference(name, m_graph, m_graph.AddInt32List(values));
    }

private:
    Graph& m_graph;
    ClassObject& m_object;
};

/// Reads members of one class object into fields; the first failure sticks and names the member.
class MemberReader {
public:
    MemberReader(const Graph& graph, const ClassObject& object) : m_graph(graph), m_object(object) {}

    void operator()(std::string_view name, double& field) { Take(m_object.GetDouble(name), field); }
    void operator()(std::string_view name, float& field) { Take(m_object.GetFloat(name), field); }
    void operator()(std::string_view name, int& field) { Take(m_object.GetInt32(name), field); }
    void operator()(std::string_view name, bool& field) { Take(m_object.GetBool(name), field); }
    void operator()(std::string_view name, std::vector<int>& field) { Take(ReadIntList(name), field); }

    template <typename T>
    void Take(Result<T> result, T& field) {
        if (m_failure) return;
        if (result)
            field = std::move(result).Value();
        else
            m_failure = result.Error();
    }

    /// The class object a reference member points to, checked for its class name.
    Result<const ClassObject*> Referenced(std::string_view name, std::string_view className) const {
        Result<ObjectRef> ref = m_object.GetReference(name);
        if (!ref) return ref.Error();
        Result<const ClassObject*> target = m_graph.GetClass(ref.Value());
        if (target && target.Value()->Name().rfind(className, 0) != 0)
            return Failure{"member '" + std::string(name) + "' of " + m_object.Name() + " refers to " +
                           target.Value()->Name() + ", expected " + std::string(className)};
        return target;
    }

    /// The items of a List`1 member: its backing array cut to its size.
    Result<std::vector<const Value*>> ReadListItems(std::string_view name) const {
        Result<const ClassObject*> list = Referenced(name, "System.Collections.Generic.List`1");
        if (!list) return list.Error();
        Result<std::int32_t> size = list.Value()->GetInt32("_size");
        if (!size) return size.Error();
        Result<ObjectRef> itemsRef = list.Value()->GetReference("_items");
        if (!itemsRef) return itemsRef.Error();
        Result<const engine::nrbf::ArrayObject*> items = m_graph.GetArray(itemsRef.Value());
        if (!items) return items.Error();
        if (size.Value() < 0 || static_cast<std::size_t>(size.Value()) > items.Value()->Size())
            return Failure{"list '" + std::string(name) + "' has size " + std::to_string(size.Value()) +
                           " but " + std::to_string(items.Value()->Size()) + " slots"};
        std::vector<const Value*> values;
        values.reserve(static_cast<std::size_t>(size.Value()));
        for (std::size_t i = 0; i < static_cast<std::size_t>(size.Value()); ++i)
            values.push_back(&items.Value()->At(i));
        return values;
    }

    const std::optional<Failure>& Error() const { return m_failure; }
    void Fail(Failure failure) {
        if (!m_failure) m_failure = std::move(failure);
    }

private:
    Result<std::vector<int>> ReadIntList(std::string_view name) const {
        Result<std::vector<const Value*>> items = ReadListItems(name);
        if (!items) return items.Error();
        std::vector<int> values;
        values.reserve(items.Value().size());
        for (const Value* item : items.Value()) {
            Result<std::int32_t> value = item->GetInt32();
            if (!value) return Failure{"list '" + std::string(name) + "': " + value.Message()};
            values.push_back(value.Value());
        }
        return values;
    }

    const Graph& m_graph;
    const ClassObject& m_object;
    std::optional<Failure> m_failure;
};

Result<const ClassObject*> RootOfClass(const Graph& graph, const std::string& name) {
    Result<const ClassObject*> root = graph.GetClass(graph.Root());
    if (root && root.Value()->Name() != name)
        return Failure{"the stream holds a " + root.Value()->Name() + ", not a " + name};
    return root;
}

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes) {
    return engine::nrbf::NrbfReader().Read(bytes);
}

ClassObject PropDataObject(Graph& graph, const AchievementData::PropData& tier) {
    ClassObject object(kPropDataClass, BinaryFormatter::kLibrary);
    AchievementData::PropData::VisitFields(tier, MemberWriter(graph, object));
    return object;
}

Result<AchievementData::AchievementDataProperties> ReadProperties(const Graph& graph,
                                                                  const ClassObject& object) {
    AchievementData::AchievementDataProperties properties;
    MemberReader reader(graph, object);
    Result<ObjectRef> tiersRef = object.GetReference("NumberOfUpdates");
    if (!tiersRef) return tiersRef.Error();
    Result<const engine::nrbf::ArrayObject*> tiers = graph.GetArray(tiersRef.Value());
    if (!tiers) return tiers.Error();
    for (const Value& item : tiers.Value()->Items()) {
        Result<const ClassObject*> tierObject = graph.ResolveClass(item);
        if (!tierObject) return tierObject.Error();
        AchievementData::PropData tier;
        MemberReader tierReader(graph, *tierObject.Value());
        AchievementData::PropData::VisitFields(tier, tierReader);
        if (tierReader.Error()) return *tierReader.Error();
        properties.NumberOfUpdates.push_back(tier);
    }
    Result<std::int64_t> type = object.GetEnum("PropertyType");
    if (!type) return type.Error();
    properties.PropertyType = static_cast<PropertyTypeForAchiev>(type.Value());
    reader("AchievementCompleted", properties.AchievementCompleted);
    if (reader.Error()) return *reader.Error();
    return properties;
}

}  // namespace

Result<std::vector<std::uint8_t>> BinaryFormatter::Serialize(const GameDataScript& record) const {
    Graph graph;
    ClassObject root("GameDataScript", kLibrary);
    GameDataScript::VisitFields(record, MemberWriter(graph, root));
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
    Result<const ClassObject*> root = RootOfClass(graph.Value(), "GameDataScript");
    if (!root) return root.Error();
    GameDataScript record;
    MemberReader reader(graph.Value(), *root.Value());
    GameDataScript::VisitFields(record, reader);
    if (reader.Error()) return *reader.Error();
    return record;
}

Result<AchievementData> BinaryFormatter::DeserializeAchievements(std::span<const std::uint8_t> bytes) const {
    Result<Graph> graph = ReadGraph(bytes);
    if (!graph) return graph.Error();
    Result<const ClassObject*> root = RootOfClass(graph.Value(), "AchievementData");
    if (!root) return root.Error();
    AchievementData r;
    MemberReader m(graph.Value(), *root.Value());
    Result<std::vector<const Value*>> entries = m.ReadListItems("AchievementDataProp");
    if (!entries) return entries.Error();
    for (const Value* entry : entries.Value()) {
        Result<const ClassObject*> object = graph.Value().ResolveClass(*entry);
        if (!object) return object.Error();
        Result<AchievementData::AchievementDataProperties> properties =
            ReadProperties(graph.Value(), *object.Value());
        if (!properties) return properties.Error();
        r.AchievementDataProp.push_back(std::move(properties).Value());
    }
    AchievementData::VisitScalarFields(r, m);
    if (m.Error()) return *m.Error();
    return r;
}

}  // namespace game
