/*
 * Copies fields of the class objects in a Graph into plain C++ outputs. Root and Of create a
 * State, and ReadEach and ReadObject pass it on to the nested readers they hand to callbacks, so
 * one failure at any level stops the whole read. Field reads go through Member, which yields null
 * once something has failed, then convert the value and write the output only on success.
 * ListItems, Int32Items and ClassItems unpack lists and arrays first.
 */
#include "engine/io/nrbf/ObjectReader.h"

#include "engine/io/nrbf/DotNetNames.h"

#include <utility>

namespace engine::nrbf {
namespace {

// Borrowed view of a list's backing array. `size` is at most items->Size(), and a null `items`
// comes with size 0, so a loop up to `size` needs no null test.
struct ListView {
    const ArrayObject* items = nullptr;
    std::size_t size = 0;
};

// List`1 keeps its items in a backing array longer than the count; only the first _size
// items are the list's, and a list never written to may carry a null array.
Result<ListView> ListItems(const Graph& graph, const ClassObject& list) {
    Result<std::int32_t> size = list.GetInt32("_size");
    if (!size) return size.Error();
    // Has to be stopped before the cast to size_t below, where -1 would turn into a huge count.
    if (size.Value() < 0) return Failure{"list _size " + std::to_string(size.Value()) + " is negative"};
    Result<const Value*> items = list.FindMember("_items");
    if (!items) return items.Error();
    if (items.Value()->IsNull()) {
        if (size.Value() != 0)
            return Failure{"list _items is null but _size is " + std::to_string(size.Value())};
        return ListView{};
    }
    Result<const ArrayObject*> array = graph.ResolveArray(*items.Value());
    if (!array) return Failure{"list _items: " + array.Message()};
    if (array.Value()->Rank() != 1) return Failure{"list _items is " + array.Value()->Describe()};
    const auto count = static_cast<std::size_t>(size.Value());
    // With a backing array of 4, _size 3 views the first three items, while _size 5 fails here and
    // cannot lead to reads past the end.
    if (count > array.Value()->Size()) {
        return Failure{"list _size " + std::to_string(count) + " exceeds its capacity " +
                       std::to_string(array.Value()->Size())};
    }
    return ListView{array.Value(), count};
}

Result<std::vector<std::int32_t>> Int32Items(const Graph& graph, const Value& value) {
    const ObjectRef* target = value.ReferenceValue();
    if (target == nullptr) return Failure{"expected a list of Int32, found " + value.Describe()};
    if (const ArrayObject* array = graph.FindArray(*target)) return array->ToInt32Vector();
    const ClassObject* list = graph.FindClass(*target);
    if (list == nullptr || ListElementName(list->Name()) != "System.Int32") {
        return Failure{"expected a list of Int32, found " +
                       (list != nullptr ? Shown(list->Name()) : value.Describe())};
    }
    Result<ListView> view = ListItems(graph, *list);
    if (!view) return view.Error();
    std::vector<std::int32_t> values;
    if (view.Value().items == nullptr) return values;
    if (view.Value().items->ElementType() != MemberType::Int32()) {
        return Failure{"list _items is " + view.Value().items->Describe()};
    }
    values.reserve(view.Value().size);
    for (std::size_t i = 0; i < view.Value().size; ++i) {
        Result<std::int32_t> item = view.Value().items->At(i).GetInt32();
        if (!item) return Failure{"list item " + std::to_string(i) + ": " + item.Message()};
        values.push_back(item.Value());
    }
    return values;
}

}  // namespace

// Keeps the graph and the object by pointer, so both must outlive the reader and those nested in
// it.
ObjectReader::ObjectReader(std::shared_ptr<State> state, const Graph& graph, const ClassObject* object,
                           std::string path)
    : m_state(std::move(state)), m_graph(&graph), m_object(object), m_path(std::move(path)) {}

ObjectReader ObjectReader::Root(const Graph& graph, std::string_view className, Missing missing) {
    auto state = std::make_shared<State>();
    state->missing = missing;
    // Starts without an object; m_object is set once the root has the right class. Otherwise Fail
    // has been called, and the reader comes back in a failed state that Status() explains.
    ObjectReader reader(state, graph, nullptr, std::string(className));
    Result<const ClassObject*> root = graph.GetClass(graph.Root());
    if (!root) {
        reader.Fail({}, "root: " + root.Message());
    } else if (root.Value()->Name() != className) {
        reader.Fail({}, "root is a " + Shown(root.Value()->Name()));
    } else {
        reader.m_object = root.Value();
    }
    return reader;
}

ObjectReader ObjectReader::Of(const Graph& graph, const ClassObject& object, Missing missing) {
    auto state = std::make_shared<State>();
    state->missing = missing;
    return ObjectReader(state, graph, &object, Shown(object.Name()));
}

Result<void> ObjectReader::Status() const {
    if (m_state->failed) return m_state->failure;
    return {};
}

// The state is shared, so the first failure among connected readers wins. With path "A.B[1]" and
// member "C" the message begins "A.B[1].C: "; an empty member leaves out the dot.
void ObjectReader::Fail(std::string_view member, const std::string& what) {
    if (m_state->failed) return;
    m_state->failed = true;
    m_state->failure.message = m_path + (member.empty() ? "" : ".") + std::string(member) + ": " + what;
}

// Null tells the caller to leave its output alone: either reading has failed, or the member is
// missing, which counts as a failure under Missing::Fail and passes silently under KeepDefault.
const Value* ObjectReader::Member(std::string_view member) {
    if (Object() == nullptr) return nullptr;
    const Value* value = m_object->Find(member);
    if (value == nullptr && m_state->missing == Missing::Fail) Fail(member, "no such member");
    return value;
}

// As in the other overloads, `out` is assigned after the conversion succeeds. A member that exists
// but does not convert is a failure even under KeepDefault.
ObjectReader& ObjectReader::Read(std::string_view member, bool& out) {
    if (const Value* value = Member(member)) {
        if (Result<bool> read = value->GetBool())
            out = read.Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

ObjectReader& ObjectReader::Read(std::string_view member, std::int32_t& out) {
    if (const Value* value = Member(member)) {
        if (Result<std::int32_t> read = value->GetInt32())
            out = read.Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

ObjectReader& ObjectReader::Read(std::string_view member, float& out) {
    if (const Value* value = Member(member)) {
        if (Result<float> read = value->GetFloat())
            out = read.Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

ObjectReader& ObjectReader::Read(std::string_view member, double& out) {
    if (const Value* value = Member(member)) {
        if (Result<double> read = value->GetDouble())
            out = read.Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

ObjectReader& ObjectReader::Read(std::string_view member, std::string& out) {
    if (const Value* value = Member(member)) {
        if (Result<std::string> read = value->GetString())
            out = std::move(read).Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

// Int32Items builds a separate vector, so a bad item halfway leaves `out` untouched, and success
// replaces its contents instead of appending.
ObjectReader& ObjectReader::Read(std::string_view member, std::vector<std::int32_t>& out) {
    if (const Value* value = Member(member)) {
        if (Result<std::vector<std::int32_t>> read = Int32Items(*m_graph, *value))
            out = std::move(read).Value();
        else
            Fail(member, read.Message());
    }
    return *this;
}

// Serves the enum template in the header, which passes the limits of the enum's underlying type.
// For an unsigned 8-bit enum those are 0 and 255, so 256 is refused instead of being cut down to
// 0. False covers a missing member as well as a failure.
bool ObjectReader::ReadEnumValue(std::string_view member, std::int64_t& out, std::int64_t min,
                                 std::int64_t max) {
    const Value* value = Member(member);
    if (value == nullptr) return false;
    Result<std::int64_t> read = value->GetEnum();
    if (!read) {
        Fail(member, read.Message());
        return false;
    }
    if (read.Value() < min || read.Value() > max) {
        Fail(member, "enum value " + std::to_string(read.Value()) + " out of range");
        return false;
    }
    out = read.Value();
    return true;
}

// Gives pointers into the graph, not copies, so they hold as long as its values stay in place. A
// list's element name is compared here but an array's element type is not; ReadEach checks the
// class of the items in both cases.
Result<std::vector<const Value*>> ObjectReader::ClassItems(const Value& value,
                                                           std::string_view className) const {
    std::vector<const Value*> items;
    const ObjectRef* target = value.ReferenceValue();
    if (target == nullptr) return Failure{"expected a list or an array, found " + value.Describe()};
    if (const ArrayObject* array = m_graph->FindArray(*target)) {
        items.reserve(array->Size());
        for (const Value& item : array->Items()) items.push_back(&item);
        return items;
    }
    const ClassObject* list = m_graph->FindClass(*target);
    if (list == nullptr || ListElementName(list->Name()) != className) {
        return Failure{"expected a list of " + std::string(className) + ", found " +
                       (list != nullptr ? Shown(list->Name()) : value.Describe())};
    }
    Result<ListView> view = ListItems(*m_graph, *list);
    if (!view) return view.Error();
    for (std::size_t i = 0; i < view.Value().size; ++i) items.push_back(&view.Value().items->At(i));
    return items;
}

ObjectReader& ObjectReader::ReadEach(std::string_view member, std::string_view className,
                                     const std::function<void(ObjectReader&)>& each) {
    const Value* value = Member(member);
    if (value == nullptr) return *this;
    Result<std::vector<const Value*>> items = ClassItems(*value, className);
    if (!items) {
        Fail(member, items.Message());
        return *this;
    }
    // Ok() is tested per item because the callback's reader shares the state: a failure inside
    // item 0 ends the loop before item 1.
    for (std::size_t i = 0; i < items.Value().size() && Ok(); ++i) {
        const std::string where = std::string(member) + "[" + std::to_string(i) + "]";
        Result<const ClassObject*> item = m_graph->ResolveClass(*items.Value()[i]);
        if (!item) {
            Fail(where, item.Message());
        } else if (item.Value()->Name() != className) {
            Fail(where, "expected " + std::string(className) + ", found " + Shown(item.Value()->Name()));
        } else {
            // The index becomes part of the nested path, such as "Root.Items[2]". The reader lives
            // for this turn of the loop, so a callback must not keep a reference to it.
            ObjectReader reader(m_state, *m_graph, item.Value(), m_path + "." + where);
            each(reader);
        }
    }
    return *this;
}

// `read` runs at most once, and not at all when the member is missing or holds another class. The
// nested reader takes over the Missing setting through the shared state.
ObjectReader& ObjectReader::ReadObject(std::string_view member, std::string_view className,
                                       const std::function<void(ObjectReader&)>& read) {
    const Value* value = Member(member);
    if (value == nullptr) return *this;
    Result<const ClassObject*> object = m_graph->ResolveClass(*value);
    if (!object) {
        Fail(member, object.Message());
    } else if (object.Value()->Name() != className) {
        Fail(member, "expected " + std::string(className) + ", found " + Shown(object.Value()->Name()));
    } else {
        ObjectReader reader(m_state, *m_graph, object.Value(), m_path + "." + std::string(member));
        read(reader);
    }
    return *this;
}

}  // namespace engine::nrbf
