/*
 * Stores the objects of one stream in a deque and hands out their positions as handles. Lookups
 * check the handle and then the variant's type, so a bad handle or the wrong kind gives null,
 * which the Get and Resolve calls turn into a message. AddList builds on AddArray and on the Add
 * calls of the class object. Compare runs a GraphComparer, which pairs objects from the roots
 * outward and queues each new pair until the queue runs out or a difference turns up.
 */
#include "engine/io/nrbf/Graph.h"

#include "engine/io/nrbf/DotNetNames.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {

// Appending to a deque leaves the existing elements where they are, so pointers from earlier
// lookups stay valid; a vector could move them. The handle is the new position: the third object
// added gets index 2.
ObjectRef Graph::Add(ClassObject object) {
    m_objects.emplace_back(std::in_place_type<ClassObject>, std::move(object));
    return ObjectRef{static_cast<std::uint32_t>(m_objects.size() - 1)};
}

ObjectRef Graph::Add(ArrayObject array) {
    m_objects.emplace_back(std::in_place_type<ArrayObject>, std::move(array));
    return ObjectRef{static_cast<std::uint32_t>(m_objects.size() - 1)};
}

// Without a SetRoot call the order of the Add calls decides the root. A root that was set is
// returned as it is, even if no such object exists.
ObjectRef Graph::Root() const {
    if (m_root) return *m_root;
    return m_objects.empty() ? ObjectRef{} : ObjectRef{0};
}

// Contains must come first, because indexing a deque has no bounds check; get_if then gives null
// when the slot holds the other kind.
const ClassObject* Graph::FindClass(ObjectRef ref) const {
    return Contains(ref) ? std::get_if<ClassObject>(&m_objects[ref.index]) : nullptr;
}

const ArrayObject* Graph::FindArray(ObjectRef ref) const {
    return Contains(ref) ? std::get_if<ArrayObject>(&m_objects[ref.index]) : nullptr;
}

ClassObject* Graph::MutableClass(ObjectRef ref) {
    return Contains(ref) ? std::get_if<ClassObject>(&m_objects[ref.index]) : nullptr;
}

ArrayObject* Graph::MutableArray(ObjectRef ref) {
    return Contains(ref) ? std::get_if<ArrayObject>(&m_objects[ref.index]) : nullptr;
}

Result<const ClassObject*> Graph::GetClass(ObjectRef ref) const {
    if (const ClassObject* object = FindClass(ref)) return object;
    // This second lookup only picks the message, telling a handle of the wrong kind from one that
    // names nothing.
    if (const ArrayObject* array = FindArray(ref))
        return Failure{"expected a class object, found array " + array->Describe()};
    return Failure{"no object " + std::to_string(ref.index) + " in the graph"};
}

Result<const ArrayObject*> Graph::GetArray(ObjectRef ref) const {
    if (const ArrayObject* array = FindArray(ref)) return array;
    if (const ClassObject* object = FindClass(ref))
        return Failure{"expected an array, found class object " + Shown(object->Name())};
    return Failure{"no object " + std::to_string(ref.index) + " in the graph"};
}

Result<const ClassObject*> Graph::ResolveClass(const Value& value) const {
    // An object held in place needs no lookup; a reference goes on to GetClass and its messages.
    if (const ClassObject* object = value.InlineValue()) return object;
    if (const ObjectRef* target = value.ReferenceValue()) return GetClass(*target);
    return Failure{"expected a class object, found " + value.Describe()};
}

Result<const ArrayObject*> Graph::ResolveArray(const Value& value) const {
    if (const ObjectRef* target = value.ReferenceValue()) return GetArray(*target);
    return Failure{"expected an array, found " + value.Describe()};
}

MemberType Graph::DeclaredTypeOf(ObjectRef ref) const {
    if (const ClassObject* object = FindClass(ref)) return object->TypeForMember();
    if (const ArrayObject* array = FindArray(ref)) {
        return ArrayMemberType(array->Shape(), array->Rank(), array->ElementType());
    }
    return MemberType::Object();
}

ObjectRef Graph::AddArray(MemberType elementType, std::vector<Value> items) {
    return Add(ArrayObject(std::move(elementType), std::move(items)));
}

ObjectRef Graph::AddInt32Array(std::span<const std::int32_t> values) {
    return Add(ArrayObject::OfInt32(values));
}

// Adds the backing array before the list, because AddReference needs the array in this graph to
// declare _items. In an empty graph the array therefore takes index 0 and the list index 1, so
// pass the returned handle to SetRoot if the list is the root. Five Int32 items give a capacity of
// 8 with three zero slots, and _size and _version of 5.
ObjectRef Graph::AddList(const MemberType& elementType, std::vector<Value> items) {
    const std::size_t count = items.size();
    // The name includes the element's library, so as a cache key it keeps apart types of one name
    // from different libraries.
    std::string listName = ListTypeName(elementType);
    ObjectRef backing;
    if (count == 0) {
        // List<T> keeps one static empty array per T; every never-filled list points at it.
        auto cached = m_emptyListArrays.find(listName);
        if (cached != m_emptyListArrays.end() && FindArray(cached->second) != nullptr) {
            backing = cached->second;
        } else {
            backing = AddArray(elementType, {});
            // Assigning by index also replaces an entry that failed the check above, where emplace
            // would keep it.
            m_emptyListArrays[listName] = backing;
        }
    } else {
        // The growth of List<T>.Add: 4 on the first item, then doubling.
        std::size_t capacity = 4;
        while (capacity < count) capacity *= 2;
        // Doubling can step past the largest Int32: 2^30 + 1 items would give 2^31, so the
        // capacity falls back to the exact count.
        if (capacity > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) capacity = count;
        Value unused = elementType.IsPrimitive()
                           ? Value::Of(Primitive::FromBits(elementType.PrimitiveKind(), 0))
                           : Value::Null();
        items.resize(capacity, unused);
        backing = AddArray(elementType, std::move(items));
    }
    const auto size =
        static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
    ClassObject list(std::move(listName));
    list.AddReference("_items", *this, backing).AddInt32("_size", size).AddInt32("_version", size);
    return Add(std::move(list));
}

ObjectRef Graph::AddInt32List(std::span<const std::int32_t> values) {
    std::vector<Value> items;
    items.reserve(values.size());
    for (std::int32_t value : values) items.push_back(Value::Int32(value));
    return AddList(MemberType::Int32(), std::move(items));
}

namespace {

// Walks both graphs in step from the roots, pairing objects one to one, so shared objects and
// cycles must match in shape and a cycle ends the walk instead of looping.
class GraphComparer {
public:
    GraphComparer(const Graph& expected, const Graph& actual) : m_expected(expected), m_actual(actual) {}

    Result<void> Run() {
        // Settled before Pair, since an empty graph has no valid root to pair; two empty graphs
        // count as equal.
        if (m_expected.Empty() || m_actual.Empty()) {
            if (m_expected.Empty() && m_actual.Empty()) return {};
            return Failure{"one graph is empty"};
        }
        if (Result<void> paired = Pair(m_expected.Root(), m_actual.Root(), "root"); !paired) return paired;
        // CompareObjects can append to the queue during this loop, so the loop goes by index and
        // copies the pair, as growth may move the vector's storage.
        for (std::size_t next = 0; next < m_queue.size(); ++next) {
            const auto [expected, actual] = m_queue[next];
            if (Result<void> same = CompareObjects(expected, actual); !same) return same;
        }
        return {};
    }

private:
    // Links two objects or checks an earlier link. Run compares their contents later, so a long
    // chain of references does not deepen the call stack. If two expected members both refer to
    // object 1 but the actual ones refer to 1 and 2, the first pair is recorded and the second
    // fails, because expected 1 is already taken.
    Result<void> Pair(ObjectRef expected, ObjectRef actual, const std::string& where) {
        if (!m_expected.Contains(expected) || !m_actual.Contains(actual)) {
            return Failure{where + ": reference to an object outside the graph"};
        }
        auto forward = m_forward.find(expected.index);
        auto backward = m_backward.find(actual.index);
        if (forward != m_forward.end() || backward != m_backward.end()) {
            if (forward != m_forward.end() && backward != m_backward.end() &&
                forward->second == actual.index) {
                return {};
            }
            return Failure{where + ": the graphs share or link objects differently"};
        }
        m_forward.emplace(expected.index, actual.index);
        m_backward.emplace(actual.index, expected.index);
        m_queue.emplace_back(expected, actual);
        return {};
    }

    Result<void> CompareObjects(ObjectRef expected, ObjectRef actual) {
        const std::string where = "object " + std::to_string(expected.index);
        const ClassObject* expectedClass = m_expected.FindClass(expected);
        const ClassObject* actualClass = m_actual.FindClass(actual);
        if (expectedClass != nullptr && actualClass != nullptr) {
            return CompareClasses(*expectedClass, *actualClass, where);
        }
        const ArrayObject* expectedArray = m_expected.FindArray(expected);
        const ArrayObject* actualArray = m_actual.FindArray(actual);
        if (expectedArray != nullptr && actualArray != nullptr) {
            return CompareArrays(*expectedArray, *actualArray, where);
        }
        // Pair has checked that both handles exist, so what remains is one object of each kind.
        return Failure{where + ": a class object on one side, an array on the other"};
    }

    // Layouts come first: once they are equal, one index serves both value lists. This also runs
    // for objects held in place, which have no handle and so are not paired.
    Result<void> CompareClasses(const ClassObject& expected, const ClassObject& actual,
                                const std::string& where) {
        if (!(expected.Layout() == actual.Layout())) {
            return Failure{where + " (" + Shown(expected.Name()) +
                           "): class name, library or members differ"};
        }
        for (std::size_t i = 0; i < expected.MemberCount(); ++i) {
            Result<void> same = CompareValues(
                expected.ValueAt(i), actual.ValueAt(i),
                where + " (" + Shown(expected.Name()) + ")." + Shown(expected.MemberAt(i).name));
            if (!same) return same;
        }
        return {};
    }

    Result<void> CompareArrays(const ArrayObject& expected, const ArrayObject& actual,
                               const std::string& where) {
        // Lengths are compared as well as the size, since 2 by 3 and 3 by 2 both hold six
        // elements.
        if (expected.Shape() != actual.Shape() || expected.ElementType() != actual.ElementType() ||
            expected.Lengths() != actual.Lengths() || expected.LowerBounds() != actual.LowerBounds() ||
            expected.Size() != actual.Size()) {
            return Failure{where + ": array " + expected.Describe() + " vs " + actual.Describe()};
        }
        for (std::size_t i = 0; i < expected.Size(); ++i) {
            Result<void> same =
                CompareValues(expected.At(i), actual.At(i), where + "[" + std::to_string(i) + "]");
            if (!same) return same;
        }
        return {};
    }

    Result<void> CompareValues(const Value& expected, const Value& actual, const std::string& where) {
        const auto differ = [&] {
            return Failure{where + ": " + expected.Describe() + " vs " + actual.Describe()};
        };
        if (expected.Kind() != actual.Kind()) return differ();
        if (const Primitive* primitive = expected.PrimitiveValue()) {
            const Primitive* other = actual.PrimitiveValue();
            return other != nullptr && *primitive == *other ? Result<void>() : differ();
        }
        if (const std::string* text = expected.StringValue()) {
            const std::string* other = actual.StringValue();
            return other != nullptr && *text == *other ? Result<void>() : differ();
        }
        // The indices may differ between the graphs; what counts is that they pair up
        // consistently.
        if (const ObjectRef* target = expected.ReferenceValue()) {
            const ObjectRef* other = actual.ReferenceValue();
            return other != nullptr ? Pair(*target, *other, where) : differ();
        }
        if (const ClassObject* object = expected.InlineValue()) {
            const ClassObject* other = actual.InlineValue();
            return other != nullptr ? CompareClasses(*object, *other, where) : differ();
        }
        // No payload was found, so equal kinds settle it, as for two nulls.
        return {};
    }

    const Graph& m_expected;
    const Graph& m_actual;
    // The two maps mirror each other and are filled together in Pair. The forward map alone would
    // miss two expected objects linked to the same actual one.
    std::unordered_map<std::uint32_t, std::uint32_t> m_forward;
    std::unordered_map<std::uint32_t, std::uint32_t> m_backward;
    std::vector<std::pair<ObjectRef, ObjectRef>> m_queue;
};

}  // namespace

Result<void> Graph::Compare(const Graph& expected, const Graph& actual) {
    return GraphComparer(expected, actual).Run();
}

}  // namespace engine::nrbf
