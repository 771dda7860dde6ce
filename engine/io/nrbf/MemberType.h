#pragma once

#include "engine/io/nrbf/NrbfEnums.h"

#include <string>

namespace engine::nrbf {

/// How a class member or an array element is declared on the wire: a BinaryType with its additional
/// info (primitive type, or class name and, for user classes, library name). Libraries are kept by
/// name; their ids are the writer's and the reader's business.
class MemberType {
public:
    /// Int32.
    MemberType() = default;

    static MemberType PrimitiveOf(PrimitiveType type);
    static MemberType Bool() { return PrimitiveOf(PrimitiveType::Boolean); }
    static MemberType Int32() { return PrimitiveOf(PrimitiveType::Int32); }
    static MemberType Float() { return PrimitiveOf(PrimitiveType::Single); }
    static MemberType Double() { return PrimitiveOf(PrimitiveType::Double); }
    static MemberType String();
    static MemberType Object();
    /// A class, struct or enum of the system library (mscorlib), e.g. a List`1.
    static MemberType SystemClass(std::string name);
    /// A class, struct or enum of a user library, e.g. ("AchievementData+PropData", library).
    static MemberType Class(std::string name, std::string library);
    static MemberType ObjectArray();
    static MemberType StringArray();
    static MemberType PrimitiveArrayOf(PrimitiveType elementType);

    BinaryType Kind() const { return m_kind; }
    /// Meaningful for Primitive and PrimitiveArray.
    PrimitiveType PrimitiveKind() const { return m_primitive; }
    /// Meaningful for SystemClass and Class.
    const std::string& ClassName() const { return m_className; }
    /// Meaningful for Class; empty otherwise.
    const std::string& Library() const { return m_library; }

    bool IsPrimitive() const { return m_kind == BinaryType::Primitive; }
    /// Text for messages, e.g. "Int32", "class AchievementData+PropData", "Int32[]".
    std::string Describe() const;

    friend bool operator==(const MemberType&, const MemberType&) = default;

private:
    BinaryType m_kind = BinaryType::Primitive;
    PrimitiveType m_primitive = PrimitiveType::Int32;
    std::string m_className;
    std::string m_library;
};

}  // namespace engine::nrbf
