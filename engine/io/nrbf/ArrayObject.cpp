/*
 * Holds an array as a flat list of items next to its shape, lengths and declared element type.
 * OfInt32 and ToInt32Vector convert between plain integers and that form, and Describe supplies
 * the text for failure messages.
 */
#include "engine/io/nrbf/ArrayObject.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine::nrbf {

ArrayObject::ArrayObject(MemberType elementType, std::vector<Value> items)
    : m_elementType(std::move(elementType)), m_items(std::move(items)) {
    // Lengths beyond Int32 cannot be written; the writer reports the mismatch with the items.
    const std::size_t length =
        std::min<std::size_t>(m_items.size(), std::numeric_limits<std::int32_t>::max());
    m_lengths.push_back(static_cast<std::int32_t>(length));
}

// The parts are stored as given. With lengths {2, 3} there must be six items, and row 1, column 2
// is item 1 * 3 + 2 = 5.
ArrayObject::ArrayObject(BinaryArrayType shape, MemberType elementType, std::vector<std::int32_t> lengths,
                         std::vector<std::int32_t> lowerBounds, std::vector<Value> items)
    : m_shape(shape),
      m_elementType(std::move(elementType)),
      m_lengths(std::move(lengths)),
      m_lowerBounds(std::move(lowerBounds)),
      m_items(std::move(items)) {}

ArrayObject ArrayObject::OfInt32(std::span<const std::int32_t> values) {
    std::vector<Value> items;
    items.reserve(values.size());
    for (std::int32_t value : values) items.push_back(Value::Int32(value));
    return ArrayObject(MemberType::Int32(), std::move(items));
}

Result<std::vector<std::int32_t>> ArrayObject::ToInt32Vector() const {
    // Only the rank and the declared type are tested, so lower bounds have no influence on the
    // result.
    if (Rank() != 1 || m_elementType != MemberType::Int32()) {
        return Failure{"expected a one-dimensional Int32 array, found " + Describe()};
    }
    std::vector<std::int32_t> values;
    values.reserve(m_items.size());
    for (const Value& item : m_items) {
        // The declared type does not bind the items, which can be replaced through MutableAt, so
        // each is checked and the first mismatch ends the conversion.
        Result<std::int32_t> value = item.GetInt32();
        if (!value) return Failure{"Int32 array item: " + value.Message()};
        values.push_back(value.Value());
    }
    return values;
}

// Lengths {2, 3} of Int32 give "Int32[2,3]".
std::string ArrayObject::Describe() const {
    std::string text = m_elementType.Describe() + "[";
    for (std::size_t i = 0; i < m_lengths.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(m_lengths[i]);
    }
    return text + "]";
}

}  // namespace engine::nrbf
