#pragma once

#include "engine/io/nrbf/ClassLayout.h"
#include "engine/io/nrbf/ObjectRef.h"
#include "engine/io/nrbf/Result.h"
#include "engine/io/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class Graph;

/// An instance of a class, struct or enum: its layout and one value per member, in member order.
/// Build with the Add* calls (call order is wire order); read with FindMember and the Get* calls,
/// which fail with a message naming class and member when it is missing or of another kind.
class ClassObject {
public:
    /// An empty object of a user class; an empty library means the system library.
    explicit ClassObject(std::string name, std::string library = {});
    /// An object over existing metadata; `values` must hold one value per member.
    ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values);

    const std::string& Name() const { return m_layout->name; }
    const std::string& Library() const { return m_layout->library; }
    bool IsSystemClass() const { return m_layout->library.empty(); }
    const ClassLayout& Layout() const { return *m_layout; }
    /// How a member holding this object in place (or referring to it) is declared.
    MemberType TypeForMember() const;

    std::size_t MemberCount() const { return m_values.size(); }
    const MemberInfo& MemberAt(std::size_t index) const { return m_layout->members[index]; }
    const Value& ValueAt(std::size_t index) const { return m_values[index]; }
    Value& MutableValueAt(std::size_t index) { return m_values[index]; }

    /// Appends a member. The writer checks that the value suits the declared type.
    ClassObject& Add(std::string name, MemberType type, Value value);
    ClassObject& AddBool(std::string name, bool value);
    ClassObject& AddInt32(std::string name, std::int32_t value);
    ClassObject& AddFloat(std::string name, float value);
    ClassObject& AddDouble(std::string name, double value);
    ClassObject& AddPrimitive(std::string name, Primitive value);
    ClassObject& AddString(std::string name, std::string value);
    ClassObject& AddNull(std::string name, MemberType type);
    /// An enum member: declared as `enumType` (a Class or SystemClass), value held in place.
    ClassObject& AddEnum(std::string name, const MemberType& enumType, std::int32_t value);
    /// A struct member held in place.
    ClassObject& AddInline(std::string name, ClassObject value);
    /// A member referring to an object of `graph`, declared as that object's type.
    ClassObject& AddReference(std::string name, const Graph& graph, ObjectRef target);

    /// The first member of that name, or null.
    const Value* Find(std::string_view name) const;
    Result<const Value*> FindMember(std::string_view name) const;
    Result<bool> GetBool(std::string_view name) const;
    Result<std::int32_t> GetInt32(std::string_view name) const;
    Result<float> GetFloat(std::string_view name) const;
    Result<double> GetDouble(std::string_view name) const;
    Result<std::string> GetString(std::string_view name) const;
    Result<ObjectRef> GetReference(std::string_view name) const;
    /// See Value::GetEnum.
    Result<std::int64_t> GetEnum(std::string_view name) const;

private:
    template <class T>
    Result<T> Get(std::string_view name, Result<T> (Value::*getter)() const) const;
    ClassLayout& OwnLayout();

    std::shared_ptr<const ClassLayout> m_layout;
    /// The layout when this object created it and may still edit it in place.
    ClassLayout* m_editable = nullptr;
    std::vector<Value> m_values;
};

}  // namespace engine::nrbf
