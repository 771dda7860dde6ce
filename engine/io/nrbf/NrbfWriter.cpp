/*
 * Serialises what can be reached from a graph's root into one byte vector. Write builds a fresh
 * StreamWriter per call and turns its exceptions into a Failure, which drops partly written
 * output. Run drains a queue: a reference emits just an id and queues its target on first meeting,
 * so only values held in place recurse, up to a depth limit. The id counter, library table and
 * metadata tables change while bytes are emitted, so the order of calls shapes the output: check
 * types, announce libraries, write header or metadata id, write values.
 */
#include "engine/io/nrbf/NrbfWriter.h"

#include <deque>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine::nrbf {
namespace {

constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// Thrown by Fail and caught in NrbfWriter::Write. It does not derive from std::exception, so it
// needs its own handler there.
struct WriteError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw WriteError{std::move(message)};
}

/// The place being written, named only when a failure message needs it: a save writes hundreds of
/// members and none of them should pay for building text.
class Where {
public:
    static constexpr std::size_t kWholeArray = static_cast<std::size_t>(-1);

    static Where Member(const ClassObject& owner, std::size_t member) {
        return Where(&owner, nullptr, member);
    }
    static Where Array(const ArrayObject& array, std::size_t item = kWholeArray) {
        return Where(nullptr, &array, item);
    }

    std::string Text() const {
        if (m_owner) return Shown(m_owner->Name()) + "." + Shown(m_owner->MemberAt(m_index).name);
        std::string text = "array " + m_array->Describe();
        if (m_index != kWholeArray) text += " item " + std::to_string(m_index);
        return text;
    }

private:
    // The factories set exactly one of the two pointers, and Text() picks its form by which one is
    // set. Both are borrowed, so a Where must not outlive them.
    Where(const ClassObject* owner, const ArrayObject* array, std::size_t index)
        : m_owner(owner), m_array(array), m_index(index) {}

    const ClassObject* m_owner;
    const ArrayObject* m_array;
    std::size_t m_index;
};

const std::string& LibraryOfType(const MemberType& type) {
    static const std::string kSystem;
    return type.Kind() == BinaryType::Class ? type.Library() : kSystem;
}

// Runs before the record concerned is started. A class type without a library is refused here
// because EnsureLibrary skips empty names, and AdditionalInfo would then look up an id that does
// not exist.
void CheckType(const MemberType& type, const Where& where) {
    const BinaryType kind = type.Kind();
    if ((kind == BinaryType::Primitive || kind == BinaryType::PrimitiveArray) &&
        !IsSupportedPrimitive(type.PrimitiveKind())) {
        Fail(where.Text() + ": primitive type " + std::string(PrimitiveTypeName(type.PrimitiveKind())) +
             " cannot be written");
    }
    if (kind == BinaryType::Class && type.Library().empty()) {
        Fail(where.Text() + ": class type " + Shown(type.ClassName()) +
             " has no library (use a system class type)");
    }
}

// Mirrors the bookkeeping of the .NET ObjectWriter so that ids, record order and metadata
// reuse come out the same: one counter for objects, strings, libraries and in-place values;
// asking again for the object asked for last does not advance the counter, asking for any
// other known object does (which is why reference-writer ids have gaps).
class StreamWriter {
public:
    // One id slot per graph object, with 0 for not yet met. The counter starts at 1, so 0 cannot
    // clash with a real id.
    StreamWriter(const Graph& graph, std::size_t maxDepth)
        : m_graph(graph), m_maxDepth(maxDepth), m_objectIds(graph.ObjectCount(), 0) {}

    std::vector<std::uint8_t> Run() {
        const ObjectRef root = m_graph.Root();
        if (!m_graph.Contains(root)) Fail("the graph has no root object");
        const std::int32_t rootId = IdOfObject(root);
        Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        // Objects are written in the order they were first referred to. If the root refers to B
        // then C, and B refers to D, the records come as root, B, C, D. Writing one object can
        // queue more.
        while (!m_queue.empty()) {
            const ObjectRef next = m_queue.front();
            m_queue.pop_front();
            if (const ClassObject* object = m_graph.FindClass(next)) {
                WriteClass(*object, m_objectIds[next.index], 0);
            } else {
                WriteArray(*m_graph.FindArray(next), m_objectIds[next.index]);
            }
        }
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(m_out);
    }

private:
    // The last object or string an id was asked for, told apart by graph index or by address. None
    // matches nothing, so the next request advances the counter.
    struct Previous {
        enum class Kind { None, Object, String } kind = Kind::None;
        std::uint32_t object = 0;
        const std::string* text = nullptr;
    };

    // Hands out 1 to 2147483647. The 64-bit counter then stands at 2147483648, which makes the
    // next call fail instead of wrapping to a negative id.
    std::int32_t TakeCounter() {
        if (m_counter > kMaxId) Fail("more than 2^31 ids needed");
        return static_cast<std::int32_t>(m_counter++);
    }

    // The caller must have checked that the graph contains `ref`, as its index goes straight into
    // m_objectIds. With the counter at 2, requests for X, X, Y, X return 2, 2, 3, 2: the second
    // costs nothing, but the last uses up 4, so the next new object gets 5.
    std::int32_t IdOfObject(ObjectRef ref) {
        if (m_previous.kind == Previous::Kind::Object && m_previous.object == ref.index) {
            return m_objectIds[ref.index];
        }
        const std::int32_t counter = TakeCounter();
        std::int32_t& id = m_objectIds[ref.index];
        // Id 0 marks the first meeting, the one time an object is queued, so shared and cyclic
        // references do not write it twice.
        if (id == 0) {
            id = counter;
            m_queue.push_back(ref);
        }
        m_previous = {Previous::Kind::Object, ref.index, nullptr};
        return id;
    }

    /// The string's id and whether this is its first appearance.
    std::pair<std::int32_t, bool> IdOfString(const std::string* text) {
        if (m_previous.kind == Previous::Kind::String && m_previous.text == text)
            return {m_stringIds[text], false};
        // Strings are matched by address, so equal text at two addresses gets two ids and two
        // records.
        const std::int32_t counter = TakeCounter();
        auto [entry, inserted] = m_stringIds.emplace(text, counter);
        m_previous = {Previous::Kind::String, 0, text};
        return {entry->second, inserted};
    }

    // Writes its record straight to the output, so it has to be called before a class or array
    // header is started, not halfway through one. Empty and known names do nothing.
    void EnsureLibrary(const std::string& library) {
        if (library.empty() || m_libraryIds.contains(library)) return;
        const std::int32_t id = TakeCounter();
        // A library id breaks the run: asking again for the object asked for just before it now
        // advances the counter.
        m_previous = {};
        m_libraryIds.emplace(library, id);
        Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        Int32(id);
        Lps(library);
    }

    std::int32_t LibraryId(const std::string& library) const { return m_libraryIds.at(library); }

    const std::string& LibraryOfValue(const Value& value) const {
        static const std::string kSystem;
        if (const ClassObject* object = value.InlineValue()) return object->Library();
        if (const ObjectRef* target = value.ReferenceValue()) {
            if (const ClassObject* object = m_graph.FindClass(*target)) return object->Library();
            if (const ArrayObject* array = m_graph.FindArray(*target))
                return LibraryOfType(array->ElementType());
        }
        return kSystem;
    }

    // The reference writer announces a library when it first meets a type of it: the object's
    // own class, then each member's runtime type (or declared type when null), in member order.
    void EnsureLibraries(const ClassObject& object) {
        EnsureLibrary(object.Library());
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            const MemberType& type = object.MemberAt(i).type;
            if (type.Kind() == BinaryType::Primitive || type.Kind() == BinaryType::String) continue;
            const Value& value = object.ValueAt(i);
            // The value's own type comes before the declared one, and swapping the calls would
            // renumber libraries when both are new. A member declared with a class from L1 but
            // holding an object from L2 announces L2, then L1.
            EnsureLibrary(value.IsNull() ? LibraryOfType(type) : LibraryOfValue(value));
            EnsureLibrary(LibraryOfType(type));
        }
    }

    // `id` is positive for queued objects and negative for values held in place. `depth` is 0 for
    // a queued object and grows by one per in-place level: with a limit of 2, a third nested level
    // fails before its record is started.
    void WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth) {
        if (depth > m_maxDepth) {
            Fail(Shown(object.Name()) + ": values held in place nest deeper than " +
                 std::to_string(m_maxDepth));
        }
        if (object.MemberCount() > static_cast<std::size_t>(kMaxId))
            Fail(Shown(object.Name()) + ": too many members");
        for (std::size_t i = 0; i < object.MemberCount(); ++i)
            CheckType(object.MemberAt(i).type, Where::Member(object, i));
        EnsureLibraries(object);

        // The metadata id belongs to the earlier object whose header was written in full. It is
        // negative when that object was held in place, so the test is for 0, not for a positive
        // number.
        if (const std::int32_t metadataId = KnownMetadata(object.Layout()); metadataId != 0) {
            Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
            Int32(id);
            Int32(metadataId);
        } else {
            WriteClassHeader(object, id);
            // Recorded before the values are written, so a nested value of the same layout can
            // reuse this header. The key is moved out now because a nested WriteClass may
            // overwrite m_missedKey.
            m_metadataByLayout.emplace(&object.Layout(), id);
            m_metadataByContent.emplace(std::move(m_missedKey), id);
        }
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            const MemberType& type = object.MemberAt(i).type;
            const Value& value = object.ValueAt(i);
            // Primitive members go out as bare bytes, so a reader has the header's type alone to
            // go by. A value of another type could shift everything after it, hence the exact
            // comparison without any widening.
            if (type.IsPrimitive()) {
                const Primitive* primitive = value.PrimitiveValue();
                if (primitive == nullptr || primitive->Type() != type.PrimitiveKind()) {
                    Fail(Where::Member(object, i).Text() + ": declared " + type.Describe() + " but holds " +
                         value.Describe());
                }
                Raw(*primitive);
            } else {
                WriteRecordValue(value, depth, Where::Member(object, i));
            }
        }
    }

    // The reference writer reuses the record of the first object of a class for later objects
    // with the same members. Layouts are matched by address first (objects read through
    // ClassWithId share theirs) and by content otherwise, and every distinct layout is written
    // in full once, so hostile graphs with many layouts of one class name stay small.
    std::int32_t KnownMetadata(const ClassLayout& layout) {
        // Finds repeated layouts without building a key. The table holds borrowed pointers, so
        // layouts must stay in place during the write.
        if (auto known = m_metadataByLayout.find(&layout); known != m_metadataByLayout.end())
            return known->second;
        // Kept for the caller, who records the layout under it when it is new.
        m_missedKey = LayoutKey(layout);
        auto known = m_metadataByContent.find(m_missedKey);
        if (known == m_metadataByContent.end()) return 0;
        m_metadataByLayout.emplace(&layout, known->second);
        return known->second;
    }

    // Puts the length in front so that neighbouring parts cannot run together: without it, "ab"
    // then "c" and "a" then "bc" would both give "abc".
    static void AppendKeyPart(std::string& key, std::string_view part) {
        const std::size_t size = part.size();
        for (int shift = 0; shift < 64; shift += 8) key.push_back(static_cast<char>((size >> shift) & 0xFF));
        key.append(part);
    }

    // Covers what the class header spells out, in member order. Anything added to the header must
    // be added here too, or an object could be given metadata that does not describe it.
    static std::string LayoutKey(const ClassLayout& layout) {
        std::string key;
        AppendKeyPart(key, layout.name);
        AppendKeyPart(key, layout.library);
        for (const MemberInfo& member : layout.members) {
            AppendKeyPart(key, member.name);
            key.push_back(static_cast<char>(member.type.Kind()));
            key.push_back(static_cast<char>(member.type.PrimitiveKind()));
            AppendKeyPart(key, member.type.ClassName());
            AppendKeyPart(key, member.type.Library());
        }
        return key;
    }

    // The format keeps member names, type bytes and additional type data in three separate blocks,
    // hence three passes. The library id comes last and is looked up, so EnsureLibraries must have
    // run.
    void WriteClassHeader(const ClassObject& object, std::int32_t id) {
        const bool system = object.IsSystemClass();
        Byte(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                              : RecordType::ClassWithMembersAndTypes));
        Int32(id);
        Lps(object.Name());
        Int32(static_cast<std::int32_t>(object.MemberCount()));
        for (std::size_t i = 0; i < object.MemberCount(); ++i) Lps(object.MemberAt(i).name);
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            Byte(static_cast<std::uint8_t>(object.MemberAt(i).type.Kind()));
        }
        for (std::size_t i = 0; i < object.MemberCount(); ++i) AdditionalInfo(object.MemberAt(i).type);
        if (!system) Int32(LibraryId(object.Library()));
    }

    void AdditionalInfo(const MemberType& type) {
        switch (type.Kind()) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.PrimitiveKind()));
                break;
            case BinaryType::SystemClass:
                Lps(type.ClassName());
                break;
            case BinaryType::Class:
                Lps(type.ClassName());
                Int32(LibraryId(type.Library()));
                break;
            default:
                break;
        }
    }

    /// A member value or array item whose declared type is not a primitive.
    void WriteRecordValue(const Value& value, std::size_t depth, const Where& where) {
        switch (value.Kind()) {
            case ValueKind::Null:
                Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
                return;
            case ValueKind::Primitive: {
                const Primitive& primitive = *value.PrimitiveValue();
                if (!IsSupportedPrimitive(primitive.Type()))
                    Fail(where.Text() + ": primitive type cannot be written");
                // A primitive in a slot not declared primitive carries its own type byte, since
                // the declared type cannot say how many bytes follow.
                Byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
                Byte(static_cast<std::uint8_t>(primitive.Type()));
                Raw(primitive);
                return;
            }
            case ValueKind::String: {
                const std::string* text = value.StringValue();
                const auto [id, first] = IdOfString(text);
                if (first) {
                    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                    Int32(id);
                    Lps(*text);
                } else {
                    Reference(id);
                }
                return;
            }
            case ValueKind::Reference: {
                const ObjectRef target = *value.ReferenceValue();
                // Has to come before IdOfObject, which indexes m_objectIds without a check.
                if (!m_graph.Contains(target)) {
                    Fail(where.Text() + ": refers to object " + std::to_string(target.index) +
                         ", which is not in the graph");
                }
                Reference(IdOfObject(target));
                return;
            }
            case ValueKind::Inline: {
                // Uses the common counter but negated: with the counter at 5 the value gets -5.
                // Taking this id leaves m_previous alone, so it does not by itself make a repeated
                // request cost a number.
                const std::int32_t id = -TakeCounter();
                WriteClass(*value.InlineValue(), id, depth + 1);
                return;
            }
        }
    }

    // Uses the compact records for one-dimensional arrays of primitives, strings or plain objects
    // and BinaryArray for the rest. A one-dimensional array of a class type also needs
    // BinaryArray, as the compact records have no place for a class name.
    void WriteArray(const ArrayObject& array, std::int32_t id) {
        const Where where = Where::Array(array);
        const BinaryArrayType shape = array.Shape();
        const MemberType& element = array.ElementType();
        CheckType(element, where);
        CheckShape(array, where);
        EnsureLibrary(LibraryOfType(element));

        const bool single = shape == BinaryArrayType::Single;
        if (single && element.IsPrimitive()) {
            Byte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            Int32(id);
            Int32(array.Lengths()[0]);
            Byte(static_cast<std::uint8_t>(element.PrimitiveKind()));
        } else if (single && (element.Kind() == BinaryType::String || element.Kind() == BinaryType::Object)) {
            Byte(static_cast<std::uint8_t>(element.Kind() == BinaryType::String
                                               ? RecordType::ArraySingleString
                                               : RecordType::ArraySingleObject));
            Int32(id);
            Int32(array.Lengths()[0]);
        } else {
            Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
            Int32(id);
            Byte(static_cast<std::uint8_t>(shape));
            Int32(static_cast<std::int32_t>(array.Rank()));
            for (std::int32_t length : array.Lengths()) Int32(length);
            for (std::int32_t bound : array.LowerBounds()) Int32(bound);
            Byte(static_cast<std::uint8_t>(element.Kind()));
            AdditionalInfo(element);
        }

        if (element.IsPrimitive()) {
            // Primitive items are packed back to back with no marker for null, so a null item
            // fails just like a wrong type.
            for (std::size_t i = 0; i < array.Size(); ++i) {
                const Primitive* primitive = array.At(i).PrimitiveValue();
                if (primitive == nullptr || primitive->Type() != element.PrimitiveKind()) {
                    Fail(Where::Array(array, i).Text() + ": holds " + array.At(i).Describe());
                }
                Raw(*primitive);
            }
            return;
        }
        // Nulls are counted and flushed as one run before the next item that is not null: a, null,
        // null, b gives a, a run of 2, then b.
        std::size_t nulls = 0;
        for (std::size_t i = 0; i < array.Size(); ++i) {
            const Value& item = array.At(i);
            if (item.IsNull()) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            WriteRecordValue(item, 0, Where::Array(array, i));
        }
        // Flushes nulls at the end of the array, which no later item would trigger.
        NullRun(nulls);
    }

    static void CheckShape(const ArrayObject& array, const Where& where) {
        const BinaryArrayType shape = array.Shape();
        if (static_cast<std::uint8_t>(shape) >
            static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            Fail(where.Text() + ": undefined array shape");
        }
        const std::size_t rank = array.Rank();
        if (rank == 0 || rank > static_cast<std::size_t>(kMaxId)) Fail(where.Text() + ": bad rank");
        if (IsSingleRank(shape) && rank != 1) Fail(where.Text() + ": this shape needs rank 1");
        if (array.LowerBounds().size() != (HasLowerBounds(shape) ? rank : 0)) {
            Fail(where.Text() + ": lower bounds do not match the shape");
        }
        bool empty = false;
        for (std::int32_t length : array.Lengths()) {
            if (length < 0) Fail(where.Text() + ": negative length");
            empty = empty || length == 0;
        }
        // A zero in one dimension makes the product 0, and handling it apart keeps zero from being
        // a divisor below.
        std::size_t count = empty ? 0 : 1;
        for (std::int32_t length : array.Lengths()) {
            if (empty) break;
            const auto dimension = static_cast<std::size_t>(length);
            // Dividing tests the next product before computing it, so count cannot overflow.
            // Lengths 3 and 4 with 12 items pass: 1 <= 12/3, then 3 <= 12/4. With 11 items the
            // second step sees 3 > 2 and fails.
            if (count > array.Size() / dimension)
                Fail(where.Text() + ": item count does not match the lengths");
            count *= dimension;
        }
        // Catches a product that is too small, which the loop lets through, and an empty shape
        // that still has items.
        if (count != array.Size()) Fail(where.Text() + ": item count does not match the lengths");
    }

    // Picks the shortest form: one null takes 1 byte, 2 to 255 nulls take 2 bytes, and 256 or more
    // take 5.
    void NullRun(std::size_t count) {
        if (count == 0) return;
        if (count == 1) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (count < 256) {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            Int32(static_cast<std::int32_t>(count));
        }
    }

    void Reference(std::int32_t id) {
        Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
        Int32(id);
    }

    void Byte(std::uint8_t value) { m_out.push_back(value); }

    // Least significant byte first. Going through unsigned gives negative ids their two's
    // complement bytes: -1 becomes FF FF FF FF.
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    }

    void Raw(const Primitive& primitive) {
        const std::size_t size = PrimitiveSize(primitive.Type());
        for (std::size_t i = 0; i < size; ++i) Byte(static_cast<std::uint8_t>(primitive.Bits() >> (8 * i)));
    }

    // The length counts bytes, not characters, and goes out in 7-bit groups, lowest first, with
    // the top bit set while more follow: 300 becomes AC 02. The do-while gives an empty string its
    // single length byte 00.
    void Lps(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(kMaxId)) Fail("a string or name longer than 2^31-1 bytes");
        std::size_t length = text.size();
        do {
            auto group = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            if (length != 0) group |= 0x80;
            Byte(group);
        } while (length != 0);
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    const Graph& m_graph;
    std::size_t m_maxDepth;
    std::vector<std::uint8_t> m_out;
    std::int64_t m_counter = 1;
    Previous m_previous;
    std::vector<std::int32_t> m_objectIds;
    std::deque<ObjectRef> m_queue;
    std::unordered_map<const std::string*, std::int32_t> m_stringIds;
    std::map<std::string, std::int32_t> m_libraryIds;
    std::unordered_map<const ClassLayout*, std::int32_t> m_metadataByLayout;
    std::unordered_map<std::string, std::int32_t> m_metadataByContent;
    // Set by KnownMetadata when the address lookup misses; good for recording a new layout until
    // the next such miss.
    std::string m_missedKey;
};

}  // namespace

Result<std::vector<std::uint8_t>> NrbfWriter::Write(const Graph& graph) const {
    // The handlers for bad_alloc and length_error must stay above the one for std::exception,
    // their base, or they would not be reached.
    try {
        return StreamWriter(graph, m_maxDepth).Run();
    } catch (const WriteError& error) {
        return Failure{"nrbf write: " + error.message};
    } catch (const std::bad_alloc&) {
        return Failure{"nrbf write: out of memory"};
    } catch (const std::length_error&) {
        return Failure{"nrbf write: output too large"};
    } catch (const std::exception& error) {
        // Not expected: every check above throws its own error type. Kept so that nothing
        // escapes the API whatever happens inside.
        return Failure{std::string("nrbf write: internal error: ") + error.what()};
    }
}

}  // namespace engine::nrbf
