/*
 * Splits a path text into key and index segments once, then walks a JSON document along them. The
 * constructor stops at the first syntax error and records it, and Find refuses to walk while an
 * error is set. Each segment remembers where it ends in the original text, which lets a failed
 * lookup quote the path up to the failing step and name the parent it had reached.
 */
#include "engine/script/JsonPath.h"

#include <algorithm>

namespace engine {
namespace {

std::string Describe(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_array() || value.is_object()) return std::string("an ") + value.type_name();
    return std::string("a ") + value.type_name();
}

}  // namespace

// The text is copied, so the caller's buffer may go away. After an error the segments parsed so
// far remain, but Find checks Valid() before using them.
JsonPath::JsonPath(std::string_view text) : m_text(text) {
    if (text.empty()) {
        m_error = "empty path";
        return;
    }
    std::size_t pos = 0;
    // At the top of each round pos is inside the text and at the start of a segment. For `a.b[1]`
    // the segments end at 1, 3 and 6, and 6 is the text size, so parsing stops.
    while (true) {
        Segment segment;
        if (text[pos] == '[') {
            const std::size_t close = text.find(']', pos);
            if (close == std::string_view::npos) {
                m_error = "missing ']' after position " + std::to_string(pos);
                return;
            }
            const std::string_view digits = text.substr(pos + 1, close - pos - 1);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
                m_error = "index '" + std::string(digits) + "' is not a whole number";
                return;
            }
            // A bounded digit count keeps the arithmetic from overflowing.
            if (digits.size() > kMaxIndexDigits) {
                m_error = "index " + std::string(digits) + " is too large";
                return;
            }
            segment.isIndex = true;
            for (const char c : digits)
                segment.index = segment.index * 10 + static_cast<std::size_t>(c - '0');
            pos = close + 1;
        } else {
            // The last key has no separator after it; min turns npos into the end of the text.
            const std::size_t end = std::min(text.find_first_of(".[", pos), text.size());
            if (end == pos) {
                m_error = "empty key at position " + std::to_string(pos);
                return;
            }
            segment.key = std::string(text.substr(pos, end - pos));
            pos = end;
        }
        segment.textEnd = pos;
        m_segments.push_back(std::move(segment));

        if (pos == text.size()) return;
        if (text[pos] == '.') {
            ++pos;
            // A trailing dot must stop here, or the next round would read text[pos] past the end.
            // A double dot is caught in the next round as an empty key.
            if (pos == text.size() || text[pos] == '[') {
                m_error = "empty key at position " + std::to_string(pos);
                return;
            }
        } else if (text[pos] != '[') {
            // Only reachable after ']': keys themselves run up to the next '.' or '['.
            m_error =
                "unexpected '" + std::string(1, text[pos]) + "' after ']' at position " + std::to_string(pos);
            return;
        }
    }
}

JsonPath::LookupResult JsonPath::Find(const nlohmann::json& root) const {
    if (!Valid()) return {nullptr, "bad path '" + m_text + "': " + m_error};
    const nlohmann::json* node = &root;
    // Zero means no step has been taken yet; a finished segment ends at 1 or later, so the two
    // cannot be confused.
    std::size_t parentEnd = 0;
    for (const Segment& segment : m_segments) {
        // A missing key passes an empty reason and gets no parenthesis. Wrong container types and
        // short arrays add what the parent is or holds.
        const auto fail = [&](const std::string& why) {
            std::string message = "not found: " + m_text.substr(0, segment.textEnd);
            if (!why.empty()) {
                const std::string parent = parentEnd == 0 ? "the root" : m_text.substr(0, parentEnd);
                message += " (" + parent + " " + why + ")";
            }
            return LookupResult{nullptr, message};
        };
        if (segment.isIndex) {
            if (!node->is_array()) return fail("is " + Describe(*node));
            if (segment.index >= node->size())
                return fail("has " + std::to_string(node->size()) + " elements");
            // node always points into root and nothing is copied, which is why the result depends
            // on the document's lifetime.
            node = &(*node)[segment.index];
        } else {
            if (!node->is_object()) return fail("is " + Describe(*node));
            const auto found = node->find(segment.key);
            // Only an absent key fails; a key holding JSON null gives a non-null pointer to that
            // null.
            if (found == node->end()) return fail({});
            node = &*found;
        }
        parentEnd = segment.textEnd;
    }
    return {node, {}};
}

// The temporary path may die on return, because the result points into root and carries its own
// error string.
JsonPath::LookupResult JsonPath::Find(const nlohmann::json& root, std::string_view path) {
    return JsonPath(path).Find(root);
}

}  // namespace engine
