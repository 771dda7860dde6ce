#pragma once

#include "engine/io/nrbf/MemberType.h"
#include "engine/io/nrbf/NrbfEnums.h"

#include <cstddef>
#include <string>
#include <string_view>

// .NET type-name conventions the reference writer follows: assembly-qualified names in generic
// arguments, the List`1 name, and array type names ("T[]", "T[,]", "T[*]").
namespace engine::nrbf {

inline constexpr std::string_view kSystemLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListTypePrefix = "System.Collections.Generic.List`1[[";

/// "System.Int32, mscorlib, ..." or "AchievementData+PropData, <library>".
std::string AssemblyQualifiedName(const MemberType& type);
/// "System.Collections.Generic.List`1[[<element, assembly>]]".
std::string ListTypeName(const MemberType& elementType);
/// The element type name of a List`1 type name, up to its first comma ("System.Int32"); empty
/// when the name is not a List`1 name. Library strings are never compared.
std::string_view ListElementName(std::string_view listTypeName);
/// How a member referring to an array of that shape and element type is declared: Int32[] as
/// PrimitiveArray, object[] / string[] as ObjectArray / StringArray, others as a (System)Class
/// named after the array type.
MemberType ArrayMemberType(BinaryArrayType shape, std::size_t rank, const MemberType& elementType);

}  // namespace engine::nrbf
