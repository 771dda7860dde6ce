/*
 * Fills variables that already hold defaults from one JSON object, and leaves a variable alone
 * when its member is missing, mistyped or out of range. A typed Read looks the member up through
 * Member, checks its type, passes numbers through InRange and only then assigns. Child and Items
 * hand out readers that share the range table but keep their own record of the keys read. Finish
 * belongs after the last read of a reader, since a key not read by then is logged as unknown.
 */
#include "engine/io/JsonReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// One static object, because readers keep a pointer to their JSON: a temporary would be gone
// before the first Read.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Seven digits: a float's default as it was written in the code, not its binary expansion.
std::string Shown(float value) {
    std::ostringstream text;
    text.precision(7);
    text << value;
    return text.str();
}

std::string Shown(Vec2 value) {
    return "[" + Shown(value.x) + ", " + Shown(value.y) + "]";
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : JsonReader(object, std::move(path), nullptr) {}

// The reader points into `object` and does not copy it, so the document must outlive the reader
// and its children. Anything but an object is swapped for the empty one, after which each lookup
// simply finds nothing.
JsonReader::JsonReader(const nlohmann::json& object, std::string path, const Ranges* ranges,
                       std::string rangePath)
    : m_object(object.is_object() ? &object : &EmptyObject()),
      m_path(std::move(path)),
      m_ranges(ranges),
      m_rangePath(std::move(rangePath)) {}

// At the root the key stands alone, without a leading dot: "" and "speed" give "speed", "run.rod"
// and "speed" give "run.rod.speed".
std::string JsonReader::RangePathOf(const char* key) const {
    return m_rangePath.empty() ? std::string(key) : m_rangePath + "." + key;
}

const NumberRange* JsonReader::RangeOf(const Ranges& ranges, const std::string& rangePath) {
    auto found = ranges.find(rangePath);
    // For "frogs[].scale" this looks up "*.scale". Without a dot rfind returns npos, and npos + 1
    // wraps to 0, so "speed" is kept whole and becomes "*.speed".
    if (found == ranges.end()) found = ranges.find("*." + rangePath.substr(rangePath.rfind('.') + 1));
    return found == ranges.end() ? nullptr : &found->second;
}

bool JsonReader::InRange(const char* key, std::initializer_list<double> values,
                         const std::string& shownDefault) const {
    // Without a table numbers are taken unchecked. With one, a number the table does not list is
    // refused, so a new numeric key needs its range before the file can set it.
    if (!m_ranges) return true;
    const NumberRange* range = RangeOf(*m_ranges, RangePathOf(key));
    if (!range) {
        Log::Error("config " + m_path + "." + key + ": no range is set for this number, using the default " +
                   shownDefault);
        return false;
    }
    for (const double value : values)
        if (!range->Contains(value)) {
            Log::Warning("config " + m_path + "." + key + ": " + NumberRange::Shown(value) + " is outside " +
                         range->Text() + ", using the default " + shownDefault);
            return false;
        }
    return true;
}

const nlohmann::json* JsonReader::Member(const char* key) {
    // Recorded before the lookup and before any type check, so a member of the wrong type is
    // reported once as mistyped and not again by Finish.
    m_read.insert(key);
    const auto found = m_object->find(key);
    if (found == m_object->end()) {
        if (!m_overriding) Log::Warning("config " + m_path + "." + key + ": missing, using the default");
        return nullptr;
    }
    return &*found;
}

void JsonReader::Mistyped(const char* key, const char* expected) const {
    Log::Warning("config " + m_path + "." + key + ": expected " + expected + ", using the default");
}

void JsonReader::Read(const char* key, float& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    // The range is checked on the double, before narrowing. With a maximum of 0.1, the text 0.1
    // passes, whereas its float value, about 0.1000000015, would fall just outside.
    if (!member->is_number())
        Mistyped(key, "a number");
    else if (InRange(key, {member->get<double>()}, Shown(value)))
        value = member->get<float>();
}

void JsonReader::Read(const char* key, int& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    // A number written with a fraction, such as 2.0, is not an integer to the JSON library and is
    // reported as mistyped.
    if (!member->is_number_integer() || member->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        member->get<std::int64_t>() > std::numeric_limits<int>::max())
        Mistyped(key, "a 32-bit integer");
    else if (InRange(key, {static_cast<double>(member->get<std::int64_t>())}, std::to_string(value)))
        value = member->get<int>();
}

void JsonReader::Read(const char* key, bool& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    if (member->is_boolean())
        value = member->get<bool>();
    else
        Mistyped(key, "true or false");
}

void JsonReader::Read(const char* key, std::string& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    if (member->is_string())
        value = member->get<std::string>();
    else
        Mistyped(key, "a string");
}

void JsonReader::Read(const char* key, Vec2& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    // Both components go through one InRange call, so a single one outside the range keeps the
    // whole default pair.
    if (!member->is_array() || member->size() != 2 || !(*member)[0].is_number() || !(*member)[1].is_number())
        Mistyped(key, "[x, y]");
    else if (InRange(key, {(*member)[0].get<double>(), (*member)[1].get<double>()}, Shown(value)))
        value = {(*member)[0].get<float>(), (*member)[1].get<float>()};
}

void JsonReader::Read(const char* key, Color& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    // A string that FromHex cannot turn into a colour ends up in the same branch as a member that
    // is no string at all.
    const std::optional<Color> color =
        member->is_string() ? Color::FromHex(member->get_ref<const std::string&>()) : std::nullopt;
    if (color)
        value = *color;
    else
        Mistyped(key, "a colour \"#rrggbbaa\"");
}

void JsonReader::Read(const char* key, std::vector<std::string>& value) {
    const nlohmann::json* member = Member(key);
    if (!member) return;
    // One item that is not a string rejects the whole list. An empty array passes all_of and
    // replaces the default with an empty list.
    const bool strings =
        member->is_array() && std::all_of(member->begin(), member->end(),
                                          [](const nlohmann::json& item) { return item.is_string(); });
    if (strings)
        value = member->get<std::vector<std::string>>();
    else
        Mistyped(key, "a list of strings");
}

JsonReader JsonReader::Child(const char* key) {
    const nlohmann::json* member = Member(key);
    if (member && !member->is_object()) Mistyped(key, "an object");
    // A member of the wrong type is passed on as it is, and the constructor puts the empty object
    // in its place. The parent's Finish looks only at its own keys, so the child needs a Finish of
    // its own.
    JsonReader child(member ? *member : EmptyObject(), m_path + "." + key, m_ranges, RangePathOf(key));
    child.m_overriding = m_overriding;
    return child;
}

std::vector<JsonReader> JsonReader::Items(const char* key) {
    std::vector<JsonReader> items;
    const nlohmann::json* member = Member(key);
    if (!member) return items;
    if (!member->is_array()) {
        Mistyped(key, "a list");
        return items;
    }
    // The log path carries the index, as in "frogs[2]", while the range path is "frogs[]" for each
    // element, so one table entry covers the list. An element that is not an object still gets a
    // reader, which keeps positions in step with the array.
    for (std::size_t i = 0; i < member->size(); ++i)
        items.emplace_back((*member)[i], m_path + "." + key + "[" + std::to_string(i) + "]", m_ranges,
                           RangePathOf(key) + "[]");
    return items;
}

void JsonReader::Finish() const {
    for (const auto& [key, value] : m_object->items())
        if (!m_read.count(key)) Log::Warning("config " + m_path + "." + key + ": unknown key, ignored");
}

}  // namespace engine
