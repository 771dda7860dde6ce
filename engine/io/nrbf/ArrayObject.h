#pragma once

#include "engine/io/nrbf/MemberType.h"
#include "engine/io/nrbf/NrbfEnums.h"
#include "engine/io/nrbf/Result.h"
#include "engine/io/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::nrbf {

/// An array: shape (one dimension, jagged, rectangular, with or without lower bounds), declared
/// element type and items in row-major order. The writer picks the record the reference writer would:
/// ArraySinglePrimitive, ArraySingleObject / ArraySingleString for object[] / string[], else BinaryArray.
class ArrayObject {
public:
    /// One dimension with lower bound 0.
    ArrayObject(MemberType elementType, std::vector<Value> items);
    /// Any shape; the item count must be the product of `lengths`, and `lowerBounds` holds one
    /// bound per dimension for the *Offset shapes and nothing otherwise.
    ArrayObject(BinaryArrayType shape, MemberType elementType, std::vector<std::int32_t> lengths,
                std::vector<std::int32_t> lowerBounds, std::vector<Value> items);
    static ArrayObject OfInt32(std::span<const std::int32_t> values);

    BinaryArrayType Shape() const { return m_shape; }
    const MemberType& ElementType() const { return m_elementType; }
    std::size_t Rank() const { return m_lengths.size(); }
    const std::vector<std::int32_t>& Lengths() const { return m_lengths; }
    const std::vector<std::int32_t>& LowerBounds() const { return m_lowerBounds; }

    std::size_t Size() const { return m_items.size(); }
    const Value& At(std::size_t index) const { return m_items[index]; }
    Value& MutableAt(std::size_t index) { return m_items[index]; }
    const std::vector<Value>& Items() const { return m_items; }

    /// The items of a one-dimensional Int32 array.
    Result<std::vector<std::int32_t>> ToInt32Vector() const;
    /// Text for messages, e.g. "Int32[4]" or "class AchievementData+PropData[3]".
    std::string Describe() const;

private:
    BinaryArrayType m_shape = BinaryArrayType::Single;
    MemberType m_elementType;
    std::vector<std::int32_t> m_lengths;
    std::vector<std::int32_t> m_lowerBounds;
    std::vector<Value> m_items;
};

}  // namespace engine::nrbf
