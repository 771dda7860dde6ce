/*
 * Turns the bytes of one .NET binary-serialized stream into a Graph in a single forward pass,
 * followed by one fix-up step. Run reads the header and the top-level records; class and array
 * records read their contents through ReadSlot, which calls back into the class and array readers
 * for values held in place. References may point forward, so their slots are queued and filled
 * from the id table only after MessageEnd. All reading shares one cursor and one budget of values.
 * A failed check throws from wherever it is made, and Read turns that into a Failure.
 */
#include "engine/io/nrbf/NrbfReader.h"

#include "engine/core/Hex.h"

#include <limits>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::nrbf {
namespace {

// Not derived from std::exception, so the generic handler in Read would not catch it; its own
// handler there has to stay.
struct ParseError {
    std::string message;
    std::size_t offset;
};

std::string Hex(std::uint8_t value) {
    return "0x" + engine::Hex::Byte(value);
}

// The record numbering has a gap: 18, 19 and 20 are undefined, as is everything from 23 up.
bool IsDefinedRecord(std::uint8_t raw) {
    return raw <= 17 || raw == 21 || raw == 22;
}

// Undefined bytes are handled first, so RecordTypeName is asked only about real enumerators.
std::string RecordName(std::uint8_t raw) {
    if (!IsDefinedRecord(raw)) return "undefined record type " + Hex(raw);
    return std::string(RecordTypeName(static_cast<RecordType>(raw)));
}

// Good for one Run, which moves the graph out at the end. The bytes and the limits are held by
// view and by reference, so both must outlive the parser.
class StreamParser {
public:
    StreamParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : m_bytes(bytes), m_limits(limits), m_valuesLeft(limits.maxValues) {}

    // Records may come in any order the ids allow: a library or class layout must precede its use,
    // while an object may be referred to before it is defined.
    Graph Run() {
        if (m_bytes.size() > m_limits.maxInputBytes) {
            Fail(0, "stream of " + std::to_string(m_bytes.size()) + " bytes is larger than the limit of " +
                        std::to_string(m_limits.maxInputBytes));
        }
        const std::int32_t rootId = ReadHeader();
        for (;;) {
            const std::size_t offset = m_pos;
            if (Left() == 0) Fail(offset, "stream ends before MessageEnd");
            const std::uint8_t raw = U8("record type");
            switch (static_cast<RecordType>(raw)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // The returned Value can be dropped here: a top-level id must be positive, so
                    // the object already sits in m_graph and is reachable through its id.
                    ReadClassRecord(static_cast<RecordType>(raw), offset, 0, true);
                    continue;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    ReadArrayRecord(static_cast<RecordType>(raw), offset, 0, true);
                    continue;
                case RecordType::BinaryObjectString:
                    ReadStringRecord(true);
                    continue;
                case RecordType::MessageEnd:
                    break;
                default:
                    FailRecord(raw, offset, "at the top level of the stream");
            }
            // Only MessageEnd gets here, by leaving the switch; the other cases either continue
            // the loop or throw.
            break;
        }
        if (Left() > 0 && !m_limits.allowTrailingBytes) {
            Fail(m_pos, std::to_string(Left()) + " bytes after MessageEnd");
        }
        // Must come after the loop, when every id is known, and before the graph is moved out,
        // because the queued slots point into its objects.
        ResolveReferences();
        auto root = m_targets.find(rootId);
        if (root == m_targets.end() || root->second.kind == Target::Kind::Value) {
            // Offset 1 is where the root id is stored, right after the header's record type byte.
            Fail(1, "root id " + std::to_string(rootId) + " names no object of the stream");
        }
        if (root->second.kind == Target::Kind::String) {
            Fail(1, "root id " + std::to_string(rootId) + " names a string; the root must be an object");
        }
        m_graph.SetRoot(root->second.object);
        return std::move(m_graph);
    }

private:
    // What an id stands for. `text` is set for String only. Value marks an object or array held in
    // place under a negative id: it is entered so that duplicates are noticed, but it can be
    // neither the root nor the target of a reference.
    struct Target {
        enum class Kind { Object, String, Value } kind;
        ObjectRef object;
        std::shared_ptr<const std::string> text;
    };

    // A slot waiting for its object. The pointer is raw, so the object or array that owns the slot
    // must not move its values between ReadSlot and ResolveReferences. `offset` is the reference
    // record's own position, kept for the error message.
    struct PendingReference {
        Value* slot;
        std::int32_t id;
        std::size_t offset;
    };

    // Being noreturn, it lets callers go on without a return after a failed check. Object id 0 in
    // a string record right after the header gives "nrbf: object id 0 at byte 18".
    [[noreturn]] static void Fail(std::size_t offset, std::string what) {
        throw ParseError{"nrbf: " + std::move(what) + " at byte " + std::to_string(offset), offset};
    }

    // Tests run from the most specific reason to the least, so a defined but unsupported record
    // gets its own explanation and the general "not allowed" text is left for records that are
    // merely misplaced.
    [[noreturn]] void FailRecord(std::uint8_t raw, std::size_t offset, const std::string& where) {
        const auto type = static_cast<RecordType>(raw);
        if (!IsDefinedRecord(raw)) Fail(offset, "undefined record type " + Hex(raw));
        if (type == RecordType::ClassWithMembers || type == RecordType::SystemClassWithMembers) {
            Fail(offset,
                 RecordName(raw) + " records (streams written without member types) are not supported");
        }
        if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
            Fail(offset, RecordName(raw) + " records (remoting calls) are not supported");
        }
        Fail(offset, RecordName(raw) + " record not allowed " + where);
    }

    // Cannot wrap below zero, because m_pos advances only after Need has confirmed the bytes are
    // there.
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    // Compares against what is left instead of adding to m_pos, so a huge count cannot overflow
    // the sum and pass.
    void Need(std::size_t count, const char* what) {
        if (count > Left()) {
            Fail(m_pos, std::string("stream ends inside ") + what + " (needs " + std::to_string(count) +
                            " bytes, " + std::to_string(Left()) + " left)");
        }
    }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return m_bytes[m_pos++];
    }

    // Assembles a little-endian number: the bytes 2A 01 with size 2 give 0x012A, or 298. `size`
    // must not exceed 8, since a shift by 64 bits or more is undefined.
    std::uint64_t RawBits(std::size_t size, const char* what) {
        Need(size, what);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
        m_pos += size;
        return bits;
    }

    // Goes through the unsigned 32-bit type so that the top bit becomes the sign: FF FF FF FF
    // reads as -1.
    std::int32_t I32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(RawBits(4, what)));
    }

    // Reads a length-prefixed string. The length comes in groups of seven bits, lowest first, with
    // the high bit of a byte meaning that more follow: AC 02 is 44 + (2 << 7) = 300.
    std::string Lps(const char* what, std::size_t maxBytes) {
        const std::size_t start = m_pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t group = U8(what);
            // The fifth group supplies bits 28 to 30, so it may be 7 at most. A set continuation
            // bit also exceeds 7, which ends the loop after five bytes at the latest.
            if (i == 4 && group > 0x07)
                Fail(start, std::string("length prefix of ") + what + " exceeds 2^31-1");
            length |= std::uint32_t{group & 0x7Fu} << (7 * i);
            if ((group & 0x80) == 0) break;
        }
        // Both this limit and the bytes left are checked before the string is allocated, so a
        // false length costs no memory.
        if (length > maxBytes) {
            Fail(start, std::string(what) + " of " + std::to_string(length) +
                            " bytes is longer than the limit of " + std::to_string(maxBytes));
        }
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return text;
    }

    // Guarantees a type with a fixed, non-zero width, which RawBits and the division in
    // ReadArrayRecord depend on.
    PrimitiveType ReadPrimitiveType(const char* what) {
        const std::size_t offset = m_pos;
        const std::uint8_t raw = U8(what);
        const auto type = static_cast<PrimitiveType>(raw);
        // Null and String are defined values but have no raw bits to read, so they count as
        // invalid here, like the unused 0 and 4. Decimal passes this test and is refused by the
        // next one as unsupported.
        if (raw == 0 || raw == 4 || raw > static_cast<std::uint8_t>(PrimitiveType::String) ||
            type == PrimitiveType::Null || type == PrimitiveType::String) {
            Fail(offset, "invalid primitive type " + std::to_string(raw) + " for " + what);
        }
        if (!IsSupportedPrimitive(type)) {
            Fail(offset,
                 "unsupported primitive type " + std::string(PrimitiveTypeName(type)) + " for " + what);
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::size_t offset = m_pos;
        const std::uint8_t raw = U8("binary type");
        if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail(offset, "invalid binary type " + std::to_string(raw));
        }
        return static_cast<BinaryType>(raw);
    }

    // The returned reference stays valid while more libraries are added, since std::map does not
    // move its entries. `offset` is the position of the id, which the caller saves before reading
    // it.
    const std::string& LibraryName(std::int32_t id, std::size_t offset) {
        auto library = m_libraries.find(id);
        if (library == m_libraries.end()) {
            Fail(offset, "library id " + std::to_string(id) + " names no earlier BinaryLibrary");
        }
        return library->second;
    }

    // Consumes bytes only for the kinds that carry more detail: a primitive type byte, a class
    // name, or a class name and library id. The other kinds read nothing, so calling this for each
    // member in turn keeps the cursor in step.
    MemberType ReadAdditionalInfo(BinaryType kind) {
        switch (kind) {
            case BinaryType::Primitive:
                return MemberType::PrimitiveOf(ReadPrimitiveType("a primitive member"));
            case BinaryType::PrimitiveArray:
                return MemberType::PrimitiveArrayOf(ReadPrimitiveType("a primitive array member"));
            case BinaryType::SystemClass:
                return MemberType::SystemClass(Lps("system class name", m_limits.maxNameBytes));
            case BinaryType::Class: {
                std::string name = Lps("class name", m_limits.maxNameBytes);
                const std::size_t offset = m_pos;
                const std::int32_t library = I32("library id");
                return MemberType::Class(std::move(name), LibraryName(library, offset));
            }
            case BinaryType::String:
                return MemberType::String();
            case BinaryType::Object:
                return MemberType::Object();
            case BinaryType::ObjectArray:
                return MemberType::ObjectArray();
            case BinaryType::StringArray:
                return MemberType::StringArray();
        }
        // Not reached with a kind from ReadBinaryType, which admits only 0 to 7, all handled
        // above.
        return MemberType::Object();
    }

    // The header takes 17 bytes: the record type at 0, then four 32-bit numbers, with the root id
    // at 1, the header id at 5 and the version at 9 and 13.
    std::int32_t ReadHeader() {
        const std::uint8_t raw = U8("the stream header");
        if (raw != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(0, "expected the SerializationHeader record (0x00), found " + RecordName(raw));
        }
        const std::int32_t rootId = I32("the stream header");
        I32("the stream header");  // HeaderId: meaningful only for remoting headers.
        const std::size_t versionOffset = m_pos;
        const std::int32_t major = I32("the stream header");
        const std::int32_t minor = I32("the stream header");
        if (major != 1 || minor != 0) {
            Fail(versionOffset,
                 "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        return rootId;
    }

    // Called at the top level and also from ReadSlot, since a library may be announced just before
    // the nested class that needs it.
    void ReadLibrary() {
        const std::size_t offset = m_pos;
        const std::int32_t id = I32("library id");
        if (id <= 0) Fail(offset, "library id " + std::to_string(id) + " is not positive");
        std::string name = Lps("library name", m_limits.maxNameBytes);
        if (name.empty()) Fail(offset, "empty library name");
        // emplace leaves an existing entry alone and reports false, which is how a repeated id
        // shows up.
        if (!m_libraries.emplace(id, std::move(name)).second) {
            Fail(offset, "duplicate library id " + std::to_string(id));
        }
    }

    // Objects, arrays, strings and in-place values share one id table, so a clash between
    // different kinds is caught too. A failure here throws away the whole parse, so callers may
    // already have added the object to the graph.
    void RegisterId(std::int32_t id, std::size_t offset, bool topLevel, Target target) {
        if (id == 0) Fail(offset, "object id 0");
        if (topLevel && id < 0) {
            Fail(offset, "object id " + std::to_string(id) + " is negative outside a value held in place");
        }
        if (!m_targets.emplace(id, std::move(target)).second) {
            Fail(offset, "duplicate object id " + std::to_string(id));
        }
    }

    // Charges the budget shared by all records, and is called before the values are allocated.
    // Counting down avoids a running sum that could overflow: with a limit of 10, classes of 4 and
    // 6 members use it up and the next member or item fails.
    void TakeValues(std::size_t count, std::size_t offset) {
        if (count > m_valuesLeft) {
            Fail(offset, "more than " + std::to_string(m_limits.maxValues) + " values in the stream");
        }
        m_valuesLeft -= count;
    }

    // The stream stores this in columns: all member names, then all type bytes, then the extra
    // detail for the types that have any, and last the library id for user classes. Each column
    // must be read to its end before the next one starts.
    std::shared_ptr<const ClassLayout> ReadClassInfoAndTypes(bool userLibrary) {
        auto layout = std::make_shared<ClassLayout>();
        layout->name = Lps("class name", m_limits.maxNameBytes);
        const std::size_t countOffset = m_pos;
        const std::int32_t count = I32("member count");
        // Checked before the resize, so a negative or huge count never becomes an allocation size.
        if (count < 0 || count > m_limits.maxMemberCount) {
            Fail(countOffset, "member count " + std::to_string(count) + " outside 0.." +
                                  std::to_string(m_limits.maxMemberCount));
        }
        const auto members = static_cast<std::size_t>(count);
        layout->members.resize(members);
        for (MemberInfo& member : layout->members) member.name = Lps("member name", m_limits.maxNameBytes);
        std::vector<BinaryType> kinds(members);
        for (BinaryType& kind : kinds) kind = ReadBinaryType();
        for (std::size_t i = 0; i < members; ++i) layout->members[i].type = ReadAdditionalInfo(kinds[i]);
        if (userLibrary) {
            const std::size_t offset = m_pos;
            layout->library = LibraryName(I32("library id"), offset);
        }
        return layout;
    }

    // `offset` is the position of the record type byte, which the caller has already consumed. A
    // positive id yields a reference to a graph object, a negative one an in-place value.
    Value ReadClassRecord(RecordType type, std::size_t offset, std::size_t depth, bool topLevel) {
        // Bounds the recursion through ReadMembers and ReadSlot, and with it the stack. Top-level
        // records have depth 0, so with a limit of 2 the third nested level fails.
        if (depth > m_limits.maxDepth) {
            Fail(offset, "records held in place nest deeper than " + std::to_string(m_limits.maxDepth));
        }
        const std::size_t idOffset = m_pos;
        const std::int32_t id = I32("object id");
        std::shared_ptr<const ClassLayout> layout;
        // Such a record repeats no member list; it names the id of an earlier class record and
        // shares that record's layout.
        if (type == RecordType::ClassWithId) {
            const std::size_t metadataOffset = m_pos;
            const std::int32_t metadataId = I32("metadata id");
            auto metadata = m_metadata.find(metadataId);
            if (metadata == m_metadata.end()) {
                Fail(metadataOffset,
                     "metadata id " + std::to_string(metadataId) + " names no earlier class record");
            }
            layout = metadata->second;
        } else {
            layout = ReadClassInfoAndTypes(type == RecordType::ClassWithMembersAndTypes);
        }

        const std::size_t members = layout->members.size();
        // Lower bound on the bytes the members take: the full width for a primitive, and one byte
        // for anything else, as even a null needs its own record. An Int32, a Double and a string
        // need at least 4 + 8 + 1 = 13 bytes. Checking this before allocating matters for
        // ClassWithId, where a few bytes can name a layout with many members.
        std::size_t minimumBytes = 0;
        for (const MemberInfo& member : layout->members) {
            minimumBytes += member.type.IsPrimitive() ? PrimitiveSize(member.type.PrimitiveKind()) : 1;
        }
        if (minimumBytes > Left()) {
            Fail(offset, Shown(layout->name) + " needs at least " + std::to_string(minimumBytes) +
                             " bytes of member values, " + std::to_string(Left()) + " left");
        }
        TakeValues(members, offset);

        // Positive ids name objects others may refer to; negative ids mark values held in place.
        if (id > 0) {
            const ObjectRef ref = m_graph.Add(ClassObject(layout, std::vector<Value>(members)));
            RegisterId(id, idOffset, topLevel, Target{Target::Kind::Object, ref, nullptr});
            // The layout has to be stored before the members are read, because a nested
            // ClassWithId may name this very record. The id cannot be taken already, since
            // RegisterId would have thrown.
            m_metadata.emplace(id, std::move(layout));
            // The reference is held while nested records add more objects, so it relies on the
            // graph keeping existing objects in place.
            ReadMembers(*m_graph.MutableClass(ref), depth);
            return Value::Reference(ref);
        }
        // Id 0 also takes this path and is refused by RegisterId.
        RegisterId(id, idOffset, topLevel, Target{Target::Kind::Value, ObjectRef{}, nullptr});
        // Lives on the heap from the start, because ReadMembers may queue pointers to its values
        // that are written only after MessageEnd.
        auto object = std::make_shared<ClassObject>(layout, std::vector<Value>(members));
        m_metadata.emplace(id, std::move(layout));
        ReadMembers(*object, depth);
        return Value::Inline(std::shared_ptr<const ClassObject>(std::move(object)));
    }

    // Primitive members are bare bits without a record byte, so the layout alone decides how many
    // bytes to take. Any other member is a full record; the 0 passed to ReadSlot tells it that
    // this is a member and not an array item.
    void ReadMembers(ClassObject& object, std::size_t depth) {
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            const MemberType& type = object.MemberAt(i).type;
            if (type.IsPrimitive()) {
                const PrimitiveType primitive = type.PrimitiveKind();
                object.MutableValueAt(i) = Value::Of(Primitive::FromBits(
                    primitive, RawBits(PrimitiveSize(primitive), "a primitive member value")));
            } else {
                ReadSlot(&object.MutableValueAt(i), depth, 0);
            }
        }
    }

    std::shared_ptr<const std::string> ReadStringRecord(bool topLevel) {
        const std::size_t idOffset = m_pos;
        const std::int32_t id = I32("string id");
        // No cap beyond the bytes left: Lps checks those before allocating.
        auto text =
            std::make_shared<const std::string>(Lps("string value", std::numeric_limits<std::size_t>::max()));
        // The table and the returned value share one string, so later references to this id need
        // no copy of the text.
        RegisterId(id, idOffset, topLevel, Target{Target::Kind::String, ObjectRef{}, text});
        return text;
    }

    /// Reads one record standing for a value (a member value or `itemsLeft` > 0 array items to
    /// go) into `slot`; returns how many items it stands for (null runs stand for several).
    std::size_t ReadSlot(Value* slot, std::size_t depth, std::size_t itemsLeft) {
        // Loops only to step over library records, which stand for no value; everything else
        // returns or throws.
        for (;;) {
            const std::size_t offset = m_pos;
            const std::uint8_t raw = U8("a value record");
            const auto type = static_cast<RecordType>(raw);
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    *slot = Value::Null();
                    return 1;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A run stands for several array items, whereas a class member takes exactly
                    // one record.
                    if (itemsLeft == 0) Fail(offset, RecordName(raw) + " record among class members");
                    const std::int32_t count = type == RecordType::ObjectNullMultiple256
                                                   ? std::int32_t{U8("a null count")}
                                                   : I32("a null count");
                    // A longer run would carry the caller's index past the end of the array, and a
                    // run of 0 would stand for no item at all.
                    if (count <= 0 || static_cast<std::size_t>(count) > itemsLeft) {
                        Fail(offset, "null run of " + std::to_string(count) + " where " +
                                         std::to_string(itemsLeft) + " array items are left");
                    }
                    *slot = Value::Null();
                    // Only the first slot is written; the others keep the default Value the array
                    // was created with. A run of 5 at index 3 writes slot 3, and the caller goes
                    // on at index 8.
                    return static_cast<std::size_t>(count);
                }
                case RecordType::MemberReference: {
                    const std::int32_t id = I32("a referenced id");
                    if (id <= 0)
                        Fail(offset, "reference to id " + std::to_string(id) + ", which is not positive");
                    // Queued even when the target has already been read, so backward and forward
                    // references take the same path.
                    m_pending.push_back(PendingReference{slot, id, offset});
                    return 1;
                }
                case RecordType::BinaryObjectString:
                    *slot = Value::SharedString(ReadStringRecord(false));
                    return 1;
                case RecordType::MemberPrimitiveTyped: {
                    const PrimitiveType primitive = ReadPrimitiveType("a typed primitive value");
                    *slot = Value::Of(Primitive::FromBits(
                        primitive, RawBits(PrimitiveSize(primitive), "a typed primitive value")));
                    return 1;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    *slot = ReadClassRecord(type, offset, depth + 1, false);
                    return 1;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    *slot = ReadArrayRecord(type, offset, depth + 1, false);
                    return 1;
                default:
                    FailRecord(raw, offset, "where a value was expected");
            }
        }
    }

    std::int32_t ReadLength(const char* what) {
        const std::size_t offset = m_pos;
        const std::int32_t length = I32(what);
        if (length < 0) Fail(offset, std::string("negative ") + what + " " + std::to_string(length));
        return length;
    }

    // Every array becomes a graph object, even one held in place under a negative id; unlike a
    // class, it is then still returned as a reference, but no other record can refer to it.
    Value ReadArrayRecord(RecordType type, std::size_t offset, std::size_t depth, bool topLevel) {
        if (depth > m_limits.maxDepth) {
            Fail(offset, "records held in place nest deeper than " + std::to_string(m_limits.maxDepth));
        }
        const std::size_t idOffset = m_pos;
        const std::int32_t id = I32("array id");
        BinaryArrayType shape = BinaryArrayType::Single;
        std::vector<std::int32_t> lengths;
        std::vector<std::int32_t> lowerBounds;
        MemberType element;
        switch (type) {
            case RecordType::ArraySinglePrimitive:
                lengths.push_back(ReadLength("array length"));
                element = MemberType::PrimitiveOf(ReadPrimitiveType("array elements"));
                break;
            case RecordType::ArraySingleObject:
                lengths.push_back(ReadLength("array length"));
                element = MemberType::Object();
                break;
            case RecordType::ArraySingleString:
                lengths.push_back(ReadLength("array length"));
                element = MemberType::String();
                break;
            // Only BinaryArray gets here. It spells out shape, rank, lengths and element type,
            // which the three short forms imply.
            default: {
                const std::size_t shapeOffset = m_pos;
                const std::uint8_t rawShape = U8("array shape");
                if (rawShape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                    Fail(shapeOffset, "invalid array shape " + std::to_string(rawShape));
                }
                shape = static_cast<BinaryArrayType>(rawShape);
                const std::size_t rankOffset = m_pos;
                const std::int32_t rank = I32("array rank");
                if (rank < 1 || rank > m_limits.maxRank || (IsSingleRank(shape) && rank != 1)) {
                    Fail(rankOffset, "array rank " + std::to_string(rank) + " does not suit the array shape");
                }
                // Confirms all dimensions at once before the lists grow: rank 2 with lower bounds
                // needs 2 * 8 = 16 bytes.
                Need(static_cast<std::size_t>(rank) * (HasLowerBounds(shape) ? 8 : 4), "array lengths");
                for (std::int32_t i = 0; i < rank; ++i) lengths.push_back(ReadLength("array length"));
                if (HasLowerBounds(shape)) {
                    for (std::int32_t i = 0; i < rank; ++i) lowerBounds.push_back(I32("array lower bound"));
                }
                element = ReadAdditionalInfo(ReadBinaryType());
                break;
            }
        }

        const bool raw = element.IsPrimitive();
        const std::size_t itemSize = raw ? PrimitiveSize(element.PrimitiveKind()) : 1;
        // Primitive items must all be present as bytes, so the bytes left bound their count. Other
        // items need a separate cap, since a null run of five bytes can stand for millions of
        // them.
        const std::size_t limit = raw ? Left() / itemSize : static_cast<std::size_t>(m_limits.maxArrayItems);
        std::size_t count = 1;
        // A zero length anywhere makes the array empty whatever the other lengths are. Settling
        // this first keeps large neighbours from failing the limit and rules out a division by
        // zero below.
        for (std::int32_t length : lengths) count = length == 0 ? 0 : count;
        for (std::int32_t length : lengths) {
            if (count == 0) break;
            const auto dimension = static_cast<std::size_t>(length);
            // Dividing the limit avoids overflow in the product. With a limit of 100 and lengths 5
            // and 30, 1 > 20 is false and the count becomes 5; then 5 > 3 is true and the array is
            // refused.
            if (count > limit / dimension) {
                Fail(offset, raw ? "array items need more bytes than are left"
                                 : "array of more than " + std::to_string(limit) + " items");
            }
            count *= dimension;
        }
        TakeValues(count, offset);

        const ObjectRef ref = m_graph.Add(ArrayObject(shape, element, std::move(lengths),
                                                      std::move(lowerBounds), std::vector<Value>(count)));
        RegisterId(
            id, idOffset, topLevel,
            id > 0 ? Target{Target::Kind::Object, ref, nullptr} : Target{Target::Kind::Value, ref, nullptr});
        ArrayObject& array = *m_graph.MutableArray(ref);
        if (raw) {
            const PrimitiveType primitive = element.PrimitiveKind();
            for (std::size_t i = 0; i < count; ++i) {
                array.MutableAt(i) =
                    Value::Of(Primitive::FromBits(primitive, RawBits(itemSize, "array items")));
            }
        } else {
            // Advances by the number of items each record stands for. Passing count - i keeps a
            // null run inside the array, and an empty array reads nothing.
            for (std::size_t i = 0; i < count;) i += ReadSlot(&array.MutableAt(i), depth, count - i);
        }
        return Value::Reference(ref);
    }

    // Only positive ids are queued, so a missing entry is what normally fails here. Objects are
    // linked by reference, which lets cycles and shared objects come out as they were written.
    void ResolveReferences() {
        for (const PendingReference& pending : m_pending) {
            auto target = m_targets.find(pending.id);
            if (target == m_targets.end() || target->second.kind == Target::Kind::Value) {
                Fail(pending.offset, "reference to object id " + std::to_string(pending.id) +
                                         ", which the stream never defines");
            }
            if (target->second.kind == Target::Kind::String) {
                *pending.slot = Value::SharedString(target->second.text);
            } else {
                *pending.slot = Value::Reference(target->second.object);
            }
        }
    }

    std::span<const std::uint8_t> m_bytes;
    // A reference to the limits of the NrbfReader, which outlives the parser created inside Read.
    const ReadLimits& m_limits;
    std::size_t m_pos = 0;
    // What remains of maxValues for the whole stream; class members and array items both draw on
    // it.
    std::size_t m_valuesLeft;
    Graph m_graph;
    // Ordered maps: ids come from the stream, and a hash of them could be made to collide.
    std::map<std::int32_t, Target> m_targets;
    // Layouts by the id of the class record that used them, negative ids included. Arrays and
    // strings never enter it, so naming one as metadata fails.
    std::map<std::int32_t, std::shared_ptr<const ClassLayout>> m_metadata;
    std::map<std::int32_t, std::string> m_libraries;
    // Filled by ReadSlot in stream order, so the first unresolved reference in the stream is the
    // one reported.
    std::vector<PendingReference> m_pending;
};

}  // namespace

// Each call builds its own parser, so calls share nothing but the constant limits.
Result<Graph> NrbfReader::Read(std::span<const std::uint8_t> bytes) const {
    try {
        return StreamParser(bytes, m_limits).Run();
    } catch (const ParseError& error) {
        return Failure{error.message, error.offset};
    } catch (const std::bad_alloc&) {
        // This handler and the one for length_error must stay ahead of the std::exception one,
        // which would otherwise catch both and report an internal error.
        return Failure{"nrbf: out of memory while reading"};
    } catch (const std::length_error&) {
        return Failure{"nrbf: stream too large"};
    } catch (const std::exception& error) {
        // Not expected: every check above throws its own error type. Kept so that nothing
        // escapes the API whatever happens inside.
        return Failure{std::string("nrbf: internal error: ") + error.what()};
    }
}

}  // namespace engine::nrbf
