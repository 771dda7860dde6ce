/*
 * Reads JSON values by key and throws an Error that names the path of a missing, mistyped or
 * unknown member. A reader only points at its value, so the parsed document must outlive it. The
 * typed getters go through Find, which records the key; Finish compares the object's keys with
 * that record, so it has to run after the reads. Child readers extend the path but keep a record
 * of their own, so a nested object needs its own Finish.
 */
#include "engine/anim/StrictJsonReader.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

const char* TypeName(const nlohmann::json& value) {
    return value.type_name();
}

}  // namespace

nlohmann::json StrictJsonReader::Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw Error("not valid JSON at byte " + std::to_string(error.byte));
    }
}

StrictJsonReader::StrictJsonReader(const nlohmann::json& value, std::string path)
    : m_value(&value), m_path(std::move(path)) {}

// Does not mark the key as read: Finish still rejects a member that was only tested for.
bool StrictJsonReader::Has(const char* key) const {
    return m_value->is_object() && m_value->contains(key);
}

void StrictJsonReader::ExpectObject() const {
    if (!m_value->is_object()) Fail(std::string("expected an object, found ") + TypeName(*m_value));
}

void StrictJsonReader::ExpectArray() const {
    if (!m_value->is_array()) Fail(std::string("expected an array, found ") + TypeName(*m_value));
}

// Records the key even when it is absent, which changes nothing because Finish walks only the keys
// present. Null means absent; an explicit JSON null comes back as a value and then fails the
// getters' type checks instead of taking the fallback.
const nlohmann::json* StrictJsonReader::Find(const char* key) {
    ExpectObject();
    m_read.insert(key);
    const auto found = m_value->find(key);
    return found == m_value->end() ? nullptr : &*found;
}

StrictJsonReader StrictJsonReader::Member(const char* key) {
    const nlohmann::json* member = Find(key);
    if (!member) Fail(key, "missing");
    // With the path "bones[0]" the key "x" gives "bones[0].x"; at the top level the key stands
    // alone, without a leading dot.
    return StrictJsonReader(*member, m_path.empty() ? key : m_path + "." + key);
}

std::vector<StrictJsonReader> StrictJsonReader::Elements() const {
    ExpectArray();
    std::vector<StrictJsonReader> elements;
    elements.reserve(m_value->size());
    for (std::size_t i = 0; i < m_value->size(); ++i)
        elements.emplace_back((*m_value)[i], m_path + "[" + std::to_string(i) + "]");
    return elements;
}

// Members come in the library's sorted key order, not in the order of the file.
std::vector<std::pair<std::string, StrictJsonReader>> StrictJsonReader::Members() {
    ExpectObject();
    std::vector<std::pair<std::string, StrictJsonReader>> members;
    members.reserve(m_value->size());
    for (const auto& [key, value] : m_value->items()) {
        m_read.insert(key);
        members.emplace_back(key, StrictJsonReader(value, m_path.empty() ? key : m_path + "." + key));
    }
    return members;
}

// A fallback makes the key optional and is returned as given, without the range check below.
float StrictJsonReader::Float(const char* key, std::optional<float> fallback) {
    const nlohmann::json* member = Find(key);
    if (!member) {
        if (!fallback) Fail(key, "missing");
        return *fallback;
    }
    if (!member->is_number()) Fail(key, std::string("expected a number, found ") + TypeName(*member));
    const double value = member->get<double>();
    // Checked as a double, before narrowing, so that a value such as 1e300 never reaches the float
    // cast. The limit itself passes: 1000000 is accepted, 1000001 is not.
    if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude) Fail(key, "number out of range");
    return static_cast<float>(value);
}

int StrictJsonReader::Int(const char* key, std::optional<int> fallback) {
    const nlohmann::json* member = Find(key);
    if (!member) {
        if (!fallback) Fail(key, "missing");
        return *fallback;
    }
    // A literal such as 3.0 is stored as floating point and refused here, although Float takes
    // both 3 and 3.0.
    if (!member->is_number_integer())
        Fail(key, std::string("expected an integer, found ") + TypeName(*member));
    // The parser stores non-negative literals as unsigned. Comparing those as uint64 keeps a value
    // beyond the signed 64-bit range from turning negative and passing; 3000000000 fails against
    // 2147483647.
    if (member->is_number_unsigned() ? member->get<std::uint64_t>() > std::numeric_limits<int>::max()
                                     : (member->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                        member->get<std::int64_t>() > std::numeric_limits<int>::max()))
        Fail(key, "integer out of the 32-bit range");
    return member->get<int>();
}

bool StrictJsonReader::Bool(const char* key, std::optional<bool> fallback) {
    const nlohmann::json* member = Find(key);
    if (!member) {
        if (!fallback) Fail(key, "missing");
        return *fallback;
    }
    if (!member->is_boolean()) Fail(key, std::string("expected true or false, found ") + TypeName(*member));
    return member->get<bool>();
}

std::string StrictJsonReader::String(const char* key, std::optional<std::string> fallback) {
    const nlohmann::json* member = Find(key);
    if (!member) {
        if (!fallback) Fail(key, "missing");
        return *fallback;
    }
    if (!member->is_string()) Fail(key, std::string("expected a string, found ") + TypeName(*member));
    return member->get<std::string>();
}

Color StrictJsonReader::HexColor(const char* key, std::optional<Color> fallback) {
    const nlohmann::json* member = Find(key);
    if (!member) {
        if (!fallback) Fail(key, "missing");
        return *fallback;
    }
    if (!member->is_string()) Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // The type check has to come first, since get_ref throws the library's own exception on a
    // mismatch.
    const std::optional<Color> color = Color::FromHex(member->get_ref<const std::string&>());
    if (!color) Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return *color;
}

// Matching is exact and case-sensitive, so "Linear" is an error. No return follows the last line
// because Fail always throws.
KeyCurve StrictJsonReader::Curve(const char* key) {
    const std::string curve = String(key, "linear");
    if (curve == "linear") return KeyCurve::Linear;
    if (curve == "stepped") return KeyCurve::Stepped;
    if (curve == "smooth") return KeyCurve::Smooth;
    Fail(key, "'" + curve + "' is none of linear, stepped, smooth");
}

// The key is required. Two dots are refused anywhere in the text, so "fish..svg" fails as
// "../x.svg" does, and the colon test covers drive prefixes such as "C:".
std::string StrictJsonReader::ImagePath(const char* key) {
    std::string path = String(key);
    // Art paths come from data files; refusing escapes here keeps a file from pointing anywhere on disk.
    const bool escapes = path.empty() || path.front() == '/' || path.front() == '\\' ||
                         path.find("..") != std::string::npos || path.find(':') != std::string::npos;
    if (escapes) Fail(key, "'" + path + "' is not a relative path under the data folder");
    return path;
}

void StrictJsonReader::Finish() const {
    if (!m_value->is_object()) return;
    for (const auto& [key, value] : m_value->items())
        if (!m_read.count(key)) Fail(key.c_str(), "unknown key");
}

void StrictJsonReader::Fail(const std::string& what) const {
    throw Error((m_path.empty() ? std::string("(top level)") : m_path) + ": " + what);
}

// Builds the member's path from its parent's, so it also works for a missing key, which has no
// reader of its own.
void StrictJsonReader::Fail(const char* key, const std::string& what) const {
    throw Error((m_path.empty() ? std::string(key) : m_path + "." + key) + ": " + what);
}

}  // namespace engine
