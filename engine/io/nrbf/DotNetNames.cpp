/*
 * Turns member declarations into .NET type names. NameOf splits a declaration into type name and
 * library; AssemblyQualifiedName joins the two, ListTypeName wraps the joined text, and
 * ArrayMemberType adds a bracket suffix to the name. ListElementName goes the other way and cuts
 * the element name out of a list name.
 */
#include "engine/io/nrbf/DotNetNames.h"

namespace engine::nrbf {
namespace {

struct TypeName {
    std::string name;
    /// Empty for the system library.
    std::string library;
};

TypeName NameOf(const MemberType& type) {
    switch (type.Kind()) {
        case BinaryType::Primitive:
            return {std::string(DotNetPrimitiveName(type.PrimitiveKind())), {}};
        case BinaryType::String:
            return {"System.String", {}};
        case BinaryType::Object:
            return {"System.Object", {}};
        case BinaryType::SystemClass:
            return {type.ClassName(), {}};
        case BinaryType::Class:
            return {type.ClassName(), type.Library()};
        case BinaryType::ObjectArray:
            return {"System.Object[]", {}};
        case BinaryType::StringArray:
            return {"System.String[]", {}};
        case BinaryType::PrimitiveArray:
            return {std::string(DotNetPrimitiveName(type.PrimitiveKind())) + "[]", {}};
    }
    // A kind that none of the cases covers is named as a plain object.
    return {"System.Object", {}};
}

}  // namespace

std::string AssemblyQualifiedName(const MemberType& type) {
    TypeName name = NameOf(type);
    return name.name + ", " + (name.library.empty() ? std::string(kSystemLibraryName) : name.library);
}

std::string ListTypeName(const MemberType& elementType) {
    return std::string(kListTypePrefix) + AssemblyQualifiedName(elementType) + "]]";
}

std::string_view ListElementName(std::string_view listTypeName) {
    if (!listTypeName.starts_with(kListTypePrefix)) return {};
    std::string_view rest = listTypeName.substr(kListTypePrefix.size());
    return rest.substr(0, rest.find(','));
}

MemberType ArrayMemberType(BinaryArrayType shape, std::size_t rank, const MemberType& elementType) {
    if (shape == BinaryArrayType::Single) {
        switch (elementType.Kind()) {
            case BinaryType::Primitive:
                return MemberType::PrimitiveArrayOf(elementType.PrimitiveKind());
            case BinaryType::String:
                return MemberType::StringArray();
            case BinaryType::Object:
                return MemberType::ObjectArray();
            default:
                // Class elements, and elements that are arrays themselves, have no short array
                // kind and are named below.
                break;
        }
    }
    std::string suffix = "[]";
    if (shape == BinaryArrayType::SingleOffset) {
        suffix = "[*]";
    } else if (shape == BinaryArrayType::Rectangular || shape == BinaryArrayType::RectangularOffset) {
        // Rank 2 gives "[,]" and rank 3 "[,,]". The test for rank 0 keeps the unsigned subtraction
        // from wrapping.
        suffix = "[" + std::string(rank > 0 ? rank - 1 : 0, ',') + "]";
    }
    TypeName name = NameOf(elementType);
    // The library stays that of the element, so an array of a user class is declared as a Class of
    // the same library.
    if (name.library.empty()) return MemberType::SystemClass(name.name + suffix);
    return MemberType::Class(name.name + suffix, name.library);
}

}  // namespace engine::nrbf
