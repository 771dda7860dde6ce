#pragma once

#include "engine/io/nrbf/NrbfEnums.h"

#include <cstdint>
#include <string>

namespace engine::nrbf {

/// One fixed-width primitive value (Boolean, Int32, Single, Double, ...; not Char or Decimal) kept as
/// its type and exact bit pattern, so NaN payloads, -0.0 and Boolean bytes other than 0/1 survive a
/// round trip. Value's checked accessors are the usual way to read one.
class Primitive {
public:
    /// Int32 zero.
    Primitive() = default;
    /// Bits beyond the type's width are dropped.
    static Primitive FromBits(PrimitiveType type, std::uint64_t bits);
    static Primitive Bool(bool value);
    static Primitive Int32(std::int32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive Float(float value);
    static Primitive Double(double value);

    PrimitiveType Type() const { return m_type; }
    /// The little-endian value of the wire bytes, zero-extended.
    std::uint64_t Bits() const { return m_bits; }

    /// Valid only for the matching type; Value's checked accessors are the usual way in.
    bool AsBool() const { return m_bits != 0; }
    std::int32_t AsInt32() const;
    float AsFloat() const;
    double AsDouble() const;
    /// The value of any integral type (Byte ... UInt64, Boolean as 0/1); false for the others
    /// and for a UInt64 above the Int64 range.
    bool AsInteger(std::int64_t& out) const;

    /// Short text for messages, e.g. "Int32 7" or "Single 1.3".
    std::string Describe() const;

    friend bool operator==(const Primitive&, const Primitive&) = default;

private:
    Primitive(PrimitiveType type, std::uint64_t bits) : m_type(type), m_bits(bits) {}

    PrimitiveType m_type = PrimitiveType::Int32;
    std::uint64_t m_bits = 0;
};

}  // namespace engine::nrbf
