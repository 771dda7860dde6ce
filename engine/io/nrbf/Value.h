#pragma once

#include "engine/io/nrbf/MemberType.h"
#include "engine/io/nrbf/ObjectRef.h"
#include "engine/io/nrbf/Primitive.h"
#include "engine/io/nrbf/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace engine::nrbf {

class ClassObject;

enum class ValueKind : std::uint8_t { Null, Primitive, String, Reference, Inline };

/// A member value or array item: null, a primitive, a string, a reference to an object of the graph,
/// or a struct/enum held in place. Copies are cheap and share what they hold; a copied string stays
/// the same string object on the wire (written once, then referred to), like one .NET string.
class Value {
public:
    /// Null.
    Value() = default;

    static Value Null() { return Value(); }
    static Value Of(Primitive primitive);
    static Value Bool(bool value) { return Of(Primitive::Bool(value)); }
    static Value Int32(std::int32_t value) { return Of(Primitive::Int32(value)); }
    static Value Float(float value) { return Of(Primitive::Float(value)); }
    static Value Double(double value) { return Of(Primitive::Double(value)); }
    /// A new string object.
    static Value String(std::string text);
    static Value SharedString(std::shared_ptr<const std::string> text);
    static Value Reference(ObjectRef target);
    /// A struct or enum value written in place.
    static Value Inline(ClassObject object);
    static Value Inline(std::shared_ptr<const ClassObject> object);
    /// An enum value: in place, of the enum's type, with the single Int32 member "value__".
    static Value Enum(const MemberType& enumType, std::int32_t value);

    ValueKind Kind() const { return static_cast<ValueKind>(m_data.index()); }
    bool IsNull() const { return Kind() == ValueKind::Null; }

    /// Unchecked views: null when the value is of another kind.
    const Primitive* PrimitiveValue() const { return std::get_if<Primitive>(&m_data); }
    /// The string object; equal pointers mean the same string object.
    const std::string* StringValue() const;
    const ObjectRef* ReferenceValue() const { return std::get_if<ObjectRef>(&m_data); }
    const ClassObject* InlineValue() const;

    /// Checked views: the failure names the expected and the found kind.
    Result<bool> GetBool() const;
    Result<std::int32_t> GetInt32() const;
    Result<float> GetFloat() const;
    Result<double> GetDouble() const;
    Result<std::string> GetString() const;
    Result<ObjectRef> GetReference() const;
    /// An enum value held in place (one integral member, normally "value__") or, as some
    /// writers declare enums, a plain integral primitive.
    Result<std::int64_t> GetEnum() const;

    /// Text for messages, e.g. "null", "Int32 7", "reference to object 3".
    std::string Describe() const;

private:
    using Data = std::variant<std::monostate, Primitive, std::shared_ptr<const std::string>, ObjectRef,
                              std::shared_ptr<const ClassObject>>;
    Data m_data;
};

}  // namespace engine::nrbf
