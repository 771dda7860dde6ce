#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The one-byte enumerations of the .NET Remoting Binary Format, with the values the wire uses.
// Shared by the object model, the writer and the reader; nothing here allocates or fails.
namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// How a class member or an array element is declared (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// Byte width of a fixed-width primitive; 0 for Char and Decimal (variable width, not supported
/// by this implementation) and for values that are no primitive type at all.
std::size_t PrimitiveSize(PrimitiveType type);
/// True for the primitive types a member, an array element or a typed value may carry here.
bool IsSupportedPrimitive(PrimitiveType type);
/// "Int32", "Single", ...; "0x2A" style text is the caller's business for unknown values.
std::string_view PrimitiveTypeName(PrimitiveType type);
/// The .NET type name of a primitive, e.g. "System.Int32".
std::string_view DotNetPrimitiveName(PrimitiveType type);
std::string_view RecordTypeName(RecordType type);
std::string_view BinaryTypeName(BinaryType type);
/// True for the array kinds that carry one lower bound per dimension.
bool HasLowerBounds(BinaryArrayType type);
/// True for the array kinds whose rank must be 1.
bool IsSingleRank(BinaryArrayType type);

}  // namespace engine::nrbf
