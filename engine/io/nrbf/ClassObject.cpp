/*
 * Stores an object as two parallel lists, the members in a layout that may be shared and the
 * values in the object itself. The typed Add methods go through Add, which gets a layout it may
 * change from OwnLayout before both lists grow by one. The typed getters go through Get, which
 * finds the member by name and adds the class and member names to a failure.
 */
#include "engine/io/nrbf/ClassObject.h"

#include "engine/io/nrbf/Graph.h"

#include <cassert>
#include <utility>

namespace engine::nrbf {

ClassObject::ClassObject(std::string name, std::string library) {
    auto layout = std::make_shared<ClassLayout>(ClassLayout{std::move(name), std::move(library), {}});
    // Taken before the move below empties `layout`. m_layout sees the layout as const, so this
    // pointer is the way to edit it.
    m_editable = layout.get();
    m_layout = std::move(layout);
}

ClassObject::ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values)
    : m_layout(std::move(layout)), m_values(std::move(values)) {
    // Member i describes value i, and Find indexes both lists with the same i, so the counts must
    // match.
    assert(m_layout && m_layout->members.size() == m_values.size());
}

MemberType ClassObject::TypeForMember() const {
    return IsSystemClass() ? MemberType::SystemClass(Name()) : MemberType::Class(Name(), Library());
}

// The pointer test alone would miss a copied object, whose m_editable still equals its m_layout;
// the use count of 2 reveals it. Once one of the two has made its own copy, the count drops to 1
// and the other can edit in place again.
ClassLayout& ClassObject::OwnLayout() {
    // Objects read through ClassWithId (and copies) share their metadata; the first edit of a
    // shared or foreign layout makes a private copy.
    if (m_editable != m_layout.get() || m_layout.use_count() != 1) {
        auto copy = std::make_shared<ClassLayout>(*m_layout);
        m_editable = copy.get();
        m_layout = std::move(copy);
    }
    return *m_editable;
}

// Names are not compared with those already present; with a duplicate, Find returns the earlier
// one. Returning the object lets calls be chained.
ClassObject& ClassObject::Add(std::string name, MemberType type, Value value) {
    OwnLayout().members.push_back(MemberInfo{std::move(name), std::move(type)});
    m_values.push_back(std::move(value));
    return *this;
}

ClassObject& ClassObject::AddBool(std::string name, bool value) {
    return Add(std::move(name), MemberType::Bool(), Value::Bool(value));
}

ClassObject& ClassObject::AddInt32(std::string name, std::int32_t value) {
    return Add(std::move(name), MemberType::Int32(), Value::Int32(value));
}

ClassObject& ClassObject::AddFloat(std::string name, float value) {
    return Add(std::move(name), MemberType::Float(), Value::Float(value));
}

ClassObject& ClassObject::AddDouble(std::string name, double value) {
    return Add(std::move(name), MemberType::Double(), Value::Double(value));
}

// The declared type comes from the value itself, so the two cannot disagree.
ClassObject& ClassObject::AddPrimitive(std::string name, Primitive value) {
    return Add(std::move(name), MemberType::PrimitiveOf(value.Type()), Value::Of(value));
}

ClassObject& ClassObject::AddString(std::string name, std::string value) {
    return Add(std::move(name), MemberType::String(), Value::String(std::move(value)));
}

// A null carries no type of its own, so the caller has to supply the declared one.
ClassObject& ClassObject::AddNull(std::string name, MemberType type) {
    return Add(std::move(name), std::move(type), Value::Null());
}

ClassObject& ClassObject::AddEnum(std::string name, const MemberType& enumType, std::int32_t value) {
    return Add(std::move(name), enumType, Value::Enum(enumType, value));
}

ClassObject& ClassObject::AddInline(std::string name, ClassObject value) {
    // Worked out in its own statement because the next one moves `value`, and the order in which
    // arguments are evaluated is not fixed.
    MemberType type = value.TypeForMember();
    return Add(std::move(name), std::move(type), Value::Inline(std::move(value)));
}

// The graph serves only to look up the declared type and is not kept, so `target` must be a
// reference into that same graph.
ClassObject& ClassObject::AddReference(std::string name, const Graph& graph, ObjectRef target) {
    return Add(std::move(name), graph.DeclaredTypeOf(target), Value::Reference(target));
}

// The pointer leads into m_values, and a later Add may reallocate that list and leave it dangling.
// A null result means there is no such member; a member holding a null value still gives a
// pointer.
const Value* ClassObject::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (m_layout->members[i].name == name) return &m_values[i];
    }
    return nullptr;
}

Result<const Value*> ClassObject::FindMember(std::string_view name) const {
    if (const Value* value = Find(name)) return value;
    return Failure{Shown(Name()) + " has no member '" + Shown(name) + "'"};
}

// `getter` is the Value method that checks the type, and T follows from it. A missing member fails
// in FindMember; a value of the wrong type fails here, with the getter's message behind
// "Class.member: ".
template <class T>
Result<T> ClassObject::Get(std::string_view name, Result<T> (Value::*getter)() const) const {
    Result<const Value*> value = FindMember(name);
    if (!value) return value.Error();
    Result<T> typed = (value.Value()->*getter)();
    if (!typed) return Failure{Shown(Name()) + "." + Shown(name) + ": " + typed.Message()};
    return typed;
}

Result<bool> ClassObject::GetBool(std::string_view name) const {
    return Get(name, &Value::GetBool);
}
Result<std::int32_t> ClassObject::GetInt32(std::string_view name) const {
    return Get(name, &Value::GetInt32);
}
Result<float> ClassObject::GetFloat(std::string_view name) const {
    return Get(name, &Value::GetFloat);
}
Result<double> ClassObject::GetDouble(std::string_view name) const {
    return Get(name, &Value::GetDouble);
}
Result<std::string> ClassObject::GetString(std::string_view name) const {
    return Get(name, &Value::GetString);
}
// Gives the reference itself; finding the object it refers to is left to the caller.
Result<ObjectRef> ClassObject::GetReference(std::string_view name) const {
    return Get(name, &Value::GetReference);
}

Result<std::int64_t> ClassObject::GetEnum(std::string_view name) const {
    return Get(name, &Value::GetEnum);
}

}  // namespace engine::nrbf
