/*
 * Builds and reads the variant behind a value. Strings and in-place objects sit behind shared
 * pointers to const, so copies share one object and cannot alter it through them. The checked
 * getters build on the unchecked pointer views and turn a mismatch into a Failure worded by
 * Describe. Kind() casts the variant's index, so the order of its alternatives must match
 * ValueKind.
 */
#include "engine/io/nrbf/Value.h"

#include "engine/io/nrbf/ClassObject.h"

#include <utility>

namespace engine::nrbf {
namespace {

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Primitive:
            return "primitive";
        case ValueKind::String:
            return "string";
        case ValueKind::Reference:
            return "reference";
        case ValueKind::Inline:
            return "in-place object";
    }
    return "value";
}

}  // namespace

Value Value::Of(Primitive primitive) {
    Value value;
    value.m_data = primitive;
    return value;
}

Value Value::String(std::string text) {
    // Each call allocates, so two values made from equal text hold different string objects; copy
    // the Value to keep one identity.
    return SharedString(std::make_shared<const std::string>(std::move(text)));
}

Value Value::SharedString(std::shared_ptr<const std::string> text) {
    Value value;
    // A null pointer yields a Null value rather than one of kind String with nothing behind it.
    if (text) value.m_data = std::move(text);
    return value;
}

Value Value::Reference(ObjectRef target) {
    Value value;
    value.m_data = target;
    return value;
}

Value Value::Inline(ClassObject object) {
    return Inline(std::make_shared<const ClassObject>(std::move(object)));
}

Value Value::Inline(std::shared_ptr<const ClassObject> object) {
    Value value;
    if (object) value.m_data = std::move(object);
    return value;
}

Value Value::Enum(const MemberType& enumType, std::int32_t value) {
    ClassObject object(enumType.ClassName(), enumType.Library());
    // GetEnum accepts an in-place object only with exactly one member and reads it by position, so
    // a second member here would make the value unreadable as an enum.
    object.AddInt32("value__", value);
    return Inline(std::move(object));
}

const std::string* Value::StringValue() const {
    // get_if points at the shared pointer inside the variant, hence the second step to the string.
    // The result does not extend the string's lifetime; some owner must outlive its use.
    const auto* text = std::get_if<std::shared_ptr<const std::string>>(&m_data);
    return text != nullptr ? text->get() : nullptr;
}

const ClassObject* Value::InlineValue() const {
    const auto* object = std::get_if<std::shared_ptr<const ClassObject>>(&m_data);
    return object != nullptr ? object->get() : nullptr;
}

namespace {

// The readers do not check the type themselves, so `read` is called only after an exact match.
// Nothing is widened or converted: an Int64 holding 7 fails GetInt32.
template <class T>
Result<T> PrimitiveAs(const Value& value, PrimitiveType type, T (Primitive::*read)() const) {
    const Primitive* primitive = value.PrimitiveValue();
    if (primitive == nullptr || primitive->Type() != type) {
        return Failure{"expected " + std::string(PrimitiveTypeName(type)) + ", found " + value.Describe()};
    }
    return (primitive->*read)();
}

}  // namespace

Result<bool> Value::GetBool() const {
    return PrimitiveAs(*this, PrimitiveType::Boolean, &Primitive::AsBool);
}

Result<std::int32_t> Value::GetInt32() const {
    return PrimitiveAs(*this, PrimitiveType::Int32, &Primitive::AsInt32);
}

Result<float> Value::GetFloat() const {
    return PrimitiveAs(*this, PrimitiveType::Single, &Primitive::AsFloat);
}

Result<double> Value::GetDouble() const {
    return PrimitiveAs(*this, PrimitiveType::Double, &Primitive::AsDouble);
}

Result<std::string> Value::GetString() const {
    const std::string* text = StringValue();
    if (text == nullptr) return Failure{"expected a string, found " + Describe()};
    return *text;
}

Result<ObjectRef> Value::GetReference() const {
    const ObjectRef* target = ReferenceValue();
    if (target == nullptr) return Failure{"expected a reference, found " + Describe()};
    return *target;
}

Result<std::int64_t> Value::GetEnum() const {
    const Primitive* primitive = PrimitiveValue();
    // With any other member count `primitive` stays null, since a value in place holds no
    // primitive of its own, and the call fails below.
    if (const ClassObject* boxed = InlineValue(); boxed != nullptr && boxed->MemberCount() == 1) {
        primitive = boxed->ValueAt(0).PrimitiveValue();
    }
    std::int64_t integer = 0;
    // Boolean needs its own test because AsInteger would accept it as 0 or 1.
    if (primitive == nullptr || primitive->Type() == PrimitiveType::Boolean ||
        !primitive->AsInteger(integer)) {
        return Failure{"expected an enum value, found " + Describe()};
    }
    return integer;
}

std::string Value::Describe() const {
    if (const Primitive* primitive = PrimitiveValue()) return primitive->Describe();
    if (const std::string* text = StringValue()) {
        return "string \"" + Shown(*text, 32) + "\"";
    }
    if (const ObjectRef* target = ReferenceValue())
        return "reference to object " + std::to_string(target->index);
    if (const ClassObject* object = InlineValue()) return "in-place " + Shown(object->Name());
    // Null ends up here, and so does a moved-from string or object, whose emptied shared pointer
    // made the views above return null.
    return std::string(KindName(Kind()));
}

}  // namespace engine::nrbf
