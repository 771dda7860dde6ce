/*
 * Builds type declarations through named factories and describes them for messages. Each factory
 * starts from the default value, sets the kind and fills in the fields that kind uses. The other
 * fields must keep their defaults, because the defaulted equality compares all four and a stray
 * value would make equal declarations differ.
 */
#include "engine/io/nrbf/MemberType.h"

#include "engine/io/nrbf/Result.h"

#include <utility>

namespace engine::nrbf {

MemberType MemberType::PrimitiveOf(PrimitiveType type) {
    MemberType result;
    result.m_kind = BinaryType::Primitive;
    result.m_primitive = type;
    return result;
}

MemberType MemberType::String() {
    MemberType result;
    result.m_kind = BinaryType::String;
    return result;
}

MemberType MemberType::Object() {
    MemberType result;
    result.m_kind = BinaryType::Object;
    return result;
}

MemberType MemberType::SystemClass(std::string name) {
    MemberType result;
    result.m_kind = BinaryType::SystemClass;
    result.m_className = std::move(name);
    return result;
}

// The kind stays Class even for an empty library, so the result does not equal a SystemClass of
// the same name.
MemberType MemberType::Class(std::string name, std::string library) {
    MemberType result;
    result.m_kind = BinaryType::Class;
    result.m_className = std::move(name);
    result.m_library = std::move(library);
    return result;
}

MemberType MemberType::ObjectArray() {
    MemberType result;
    result.m_kind = BinaryType::ObjectArray;
    return result;
}

MemberType MemberType::StringArray() {
    MemberType result;
    result.m_kind = BinaryType::StringArray;
    return result;
}

MemberType MemberType::PrimitiveArrayOf(PrimitiveType elementType) {
    MemberType result;
    result.m_kind = BinaryType::PrimitiveArray;
    result.m_primitive = elementType;
    return result;
}

// The library is left out, so classes of one name from different libraries read the same in a
// message though they compare unequal.
std::string MemberType::Describe() const {
    switch (m_kind) {
        case BinaryType::Primitive:
            return std::string(PrimitiveTypeName(m_primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "system class " + Shown(m_className);
        case BinaryType::Class:
            return "class " + Shown(m_className);
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveTypeName(m_primitive)) + "[]";
    }
    return "undefined type";
}

}  // namespace engine::nrbf
