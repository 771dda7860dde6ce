#pragma once

#include "engine/io/nrbf/ArrayObject.h"
#include "engine/io/nrbf/ClassObject.h"
#include "engine/io/nrbf/MemberType.h"
#include "engine/io/nrbf/ObjectRef.h"
#include "engine/io/nrbf/Result.h"
#include "engine/io/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// The reference-type objects (class instances, arrays) of one stream, addressed by ObjectRef, and the
/// root; objects keep their address while the graph lives and only what the root reaches is written.
/// AddList / AddArray build the standard shapes as the .NET runtime lays them out.
class Graph {
public:
    ObjectRef Add(ClassObject object);
    ObjectRef Add(ArrayObject array);

    std::size_t ObjectCount() const { return m_objects.size(); }
    bool Empty() const { return m_objects.empty(); }
    bool Contains(ObjectRef ref) const { return ref.index < m_objects.size(); }
    void SetRoot(ObjectRef root) { m_root = root; }
    /// The root given to SetRoot, else the first object added; invalid for an empty graph.
    ObjectRef Root() const;

    /// Unchecked views: null for an unknown handle or an object of the other kind.
    const ClassObject* FindClass(ObjectRef ref) const;
    const ArrayObject* FindArray(ObjectRef ref) const;
    ClassObject* MutableClass(ObjectRef ref);
    ArrayObject* MutableArray(ObjectRef ref);

    /// Checked views with a message on failure.
    Result<const ClassObject*> GetClass(ObjectRef ref) const;
    Result<const ArrayObject*> GetArray(ObjectRef ref) const;
    /// The class object a value holds in place or refers to.
    Result<const ClassObject*> ResolveClass(const Value& value) const;
    /// The array a value refers to.
    Result<const ArrayObject*> ResolveArray(const Value& value) const;

    /// How a member referring to that object is declared.
    MemberType DeclaredTypeOf(ObjectRef ref) const;

    /// A one-dimensional array (lower bound 0).
    ObjectRef AddArray(MemberType elementType, std::vector<Value> items);
    ObjectRef AddInt32Array(std::span<const std::int32_t> values);
    /// A System.Collections.Generic.List`1 of `items`, shaped like a list filled by one Add per
    /// item: capacity 0 (shared empty array) or 4, 8, 16, ...; unused slots zero or null;
    /// _version = item count.
    ObjectRef AddList(const MemberType& elementType, std::vector<Value> items);
    ObjectRef AddInt32List(std::span<const std::int32_t> values);

    /// Compares what the two roots reach: same shape of references (cycles and sharing
    /// included), same layouts, same values bit for bit. The failure describes the first
    /// difference found.
    static Result<void> Compare(const Graph& expected, const Graph& actual);

private:
    using Object = std::variant<ClassObject, ArrayObject>;

    std::deque<Object> m_objects;
    std::optional<ObjectRef> m_root;
    std::map<std::string, ObjectRef> m_emptyListArrays;
};

}  // namespace engine::nrbf
