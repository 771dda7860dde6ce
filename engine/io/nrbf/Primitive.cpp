/*
 * Converts between native values and a type tag with a 64-bit word. The factories place a value's
 * bits at the low end of the word and leave what lies above the type's width zero; the readers
 * narrow to that width before they reinterpret. The defaulted equality compares the whole word, so
 * stray upper bits would make two primitives with the same type and wire bytes unequal.
 */
#include "engine/io/nrbf/Primitive.h"

#include <bit>
#include <limits>

namespace engine::nrbf {

Primitive Primitive::FromBits(PrimitiveType type, std::uint64_t bits) {
    const std::size_t size = PrimitiveSize(type);
    // Shifting a 64-bit value by 64 is undefined, so 8-byte types skip the mask; a size of 0 would
    // give an all-zero mask and wipe the bits, so it skips too. For a 2-byte type the mask is
    // 0xFFFF, and 0x12345 becomes 0x2345.
    if (size > 0 && size < 8) bits &= (std::uint64_t{1} << (size * 8)) - 1;
    return Primitive(type, bits);
}

Primitive Primitive::Bool(bool value) {
    return Primitive(PrimitiveType::Boolean, value ? 1u : 0u);
}

Primitive Primitive::Int32(std::int32_t value) {
    // The step through uint32_t prevents sign extension into the upper half: -1 is stored as
    // 0x00000000FFFFFFFF, just as FromBits stores it.
    return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}

Primitive Primitive::Int64(std::int64_t value) {
    return Primitive(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}

Primitive Primitive::Float(float value) {
    return Primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

Primitive Primitive::Double(double value) {
    return Primitive(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}

std::int32_t Primitive::AsInt32() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_bits));
}

float Primitive::AsFloat() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(m_bits));
}

double Primitive::AsDouble() const {
    return std::bit_cast<double>(m_bits);
}

bool Primitive::AsInteger(std::int64_t& out) const {
    switch (m_type) {
        case PrimitiveType::Boolean:
            out = m_bits != 0 ? 1 : 0;
            return true;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
            out = static_cast<std::int64_t>(m_bits);
            return true;
        case PrimitiveType::SByte:
            // The stored bits are zero-extended, so the sign must be recovered at the type's own
            // width: 0xFF gives -1, where widening directly would give 255.
            out = static_cast<std::int8_t>(static_cast<std::uint8_t>(m_bits));
            return true;
        case PrimitiveType::Int16:
            out = static_cast<std::int16_t>(static_cast<std::uint16_t>(m_bits));
            return true;
        case PrimitiveType::Int32:
            out = AsInt32();
            return true;
        case PrimitiveType::Int64:
            out = static_cast<std::int64_t>(m_bits);
            return true;
        case PrimitiveType::UInt64:
            // Values from 2^63 up have no int64_t counterpart; `out` is left untouched on failure.
            if (m_bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
            out = static_cast<std::int64_t>(m_bits);
            return true;
        default:
            return false;
    }
}

std::string Primitive::Describe() const {
    std::string text(PrimitiveTypeName(m_type));
    text += ' ';
    switch (m_type) {
        case PrimitiveType::Boolean:
            text += m_bits != 0 ? "true" : "false";
            break;
        case PrimitiveType::Single:
            text += std::to_string(AsFloat());
            break;
        case PrimitiveType::Double:
            text += std::to_string(AsDouble());
            break;
        default: {
            std::int64_t integer = 0;
            // The raw bits, as an unsigned decimal, stand in where AsInteger refuses, as for a
            // UInt64 of 2^63.
            text += AsInteger(integer) ? std::to_string(integer) : std::to_string(m_bits);
            break;
        }
    }
    return text;
}

}  // namespace engine::nrbf
