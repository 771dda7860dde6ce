/*
 * Judges one expectation against a JSON state and words the failure. Check resolves the path,
 * passes the found value to Compare, and wraps Compare's short reason with the script line, the
 * expectation text and the actual value. Compare sends number pairs through CompareNumbers for
 * equality, ordering and array membership alike, so `==` and `<=` agree on what counts as equal.
 * Operator spelling goes both ways through one table. The functions keep no state between calls.
 */
#include "engine/script/Expectation.h"

#include <array>
#include <cmath>
#include <compare>
#include <utility>

namespace engine {
namespace {

// ParseOp and OpText both scan this table, so a new operator needs a row here as well as a case in
// Compare. Without the row it cannot be parsed and prints as "?".
constexpr std::array<std::pair<Expectation::Op, std::string_view>, 7> kOps = {{
    {Expectation::Op::Equal, "=="},
    {Expectation::Op::NotEqual, "!="},
    {Expectation::Op::Less, "<"},
    {Expectation::Op::LessEqual, "<="},
    {Expectation::Op::Greater, ">"},
    {Expectation::Op::GreaterEqual, ">="},
    {Expectation::Op::Contains, "contains"},
}};

constexpr std::size_t kMaxShownBytes = 1000;

/// Compact JSON that cannot throw: strings from the game or the script may hold invalid UTF-8.
std::string Compact(const nlohmann::json& value) {
    // The default error handler throws on invalid UTF-8; replace substitutes U+FFFD. Non-ASCII
    // characters are not escaped, so the text can hold multi-byte sequences, which matters for the
    // cut below.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kMaxShownBytes) return text;
    // Bytes of the form 10xxxxxx continue a character. If a three-byte character occupies bytes
    // 999 to 1001, text[1000] is such a byte, so cut moves back to 999 and the whole character is
    // dropped instead of being split.
    std::size_t cut = kMaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Taken before the resize, so the note gives the full length and not the shortened one.
    const std::size_t total = text.size();
    text.resize(cut);
    return text + "... (" + std::to_string(total) + " bytes)";
}

// Both arguments must be numbers. Integer pairs never pass through double, which could not tell
// 9007199254740993 from 9007199254740992.
std::partial_ordering CompareNumbers(const nlohmann::json& a, const nlohmann::json& b) {
    if (!a.is_number_float() && !b.is_number_float()) {
        // Both integers: compare exactly, across the signed and unsigned storage nlohmann picks.
        const bool aUnsigned = a.is_number_unsigned();
        const bool bUnsigned = b.is_number_unsigned();
        if (aUnsigned && bUnsigned) return a.get<std::uint64_t>() <=> b.get<std::uint64_t>();
        if (!aUnsigned && !bUnsigned) return a.get<std::int64_t>() <=> b.get<std::int64_t>();
        // Signs are settled before the cast: -1 cast to unsigned would become 18446744073709551615
        // and rank above 5.
        if (aUnsigned) {
            const auto other = b.get<std::int64_t>();
            if (other < 0) return std::partial_ordering::greater;
            return a.get<std::uint64_t>() <=> static_cast<std::uint64_t>(other);
        }
        const auto self = a.get<std::int64_t>();
        if (self < 0) return std::partial_ordering::less;
        return static_cast<std::uint64_t>(self) <=> b.get<std::uint64_t>();
    }
    const double x = a.get<double>();
    const double y = b.get<double>();
    // Unordered compares false against 0 in every ordering test and in `== 0`, so with NaN on
    // either side only `!=` passes.
    if (std::isnan(x) || std::isnan(y)) return std::partial_ordering::unordered;
    // Without the finite checks, 5 and infinity would count as equal, since both the difference
    // and the scaled bound are infinite. For 0.1 against 0.10000000149011612 the difference is
    // about 1.5e-9 and the bound about 1.2e-8, so they match. The bound shrinks with the values,
    // so only zero itself equals zero.
    if (std::isfinite(x) && std::isfinite(y) &&
        std::fabs(x - y) <= Expectation::kRelativeTolerance * std::fmax(std::fabs(x), std::fabs(y)))
        return std::partial_ordering::equivalent;
    return x <=> y;
}

// Numbers are handled before the type check because nlohmann stores signed, unsigned and
// floating-point values as different types; otherwise 3 would not equal 3.0. The recursion applies
// the same tolerance to numbers inside arrays and objects.
bool Equal(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return CompareNumbers(a, b) == 0;
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        // The size check keeps b[i] in range; the const operator[] does no bounds check of its
        // own.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // Equal sizes also let the loop below test only i against the end, as j runs out at the
        // same step.
        if (a.size() != b.size()) return false;
        // Objects keep their keys sorted, so equal objects line up item by item.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Equal(i.value(), j.value())) return false;
        return true;
    }
    return a == b;
}

std::string Mismatch(std::string_view what, const nlohmann::json& actual, const nlohmann::json& expected) {
    return "type mismatch: " + std::string(what) + ", got " + actual.type_name() + " and " +
           expected.type_name();
}

}  // namespace

// The path is not checked here; an invalid one is reported by Check through Find. The json member
// needs parentheses, since braces can wrap the value in a one-element array.
Expectation::Expectation(JsonPath path, Op op, nlohmann::json expected, int line)
    : m_path(std::move(path)), m_op(op), m_expected(std::move(expected)), m_line(line) {}

// A failed outcome with an empty message means the values were compared and the condition did not
// hold; a message means their types do not fit the operator.
Expectation::Outcome Expectation::Compare(const nlohmann::json& actual, Op op,
                                          const nlohmann::json& expected) {
    switch (op) {
        case Op::Equal:
        case Op::NotEqual: {
            const bool equal = Equal(actual, expected);
            // Flips the result for NotEqual: unequal values give false == false, which is a pass.
            const bool passed = equal == (op == Op::Equal);
            const bool sameKind =
                actual.type() == expected.type() || (actual.is_number() && expected.is_number());
            // Only `==` can get here with different kinds, because `!=` passes on them: 1 != "1"
            // holds without a message.
            if (!passed && !sameKind)
                return {false, std::string("type mismatch: actual is ") + actual.type_name() +
                                   ", expected is " + expected.type_name()};
            return {passed, {}};
        }
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual: {
            std::partial_ordering order = std::partial_ordering::unordered;
            if (actual.is_number() && expected.is_number()) {
                order = CompareNumbers(actual, expected);
            } else if (actual.is_string() && expected.is_string()) {
                // Byte order, not numeric order: "10" sorts before "9".
                order = actual.get_ref<const std::string&>() <=> expected.get_ref<const std::string&>();
            } else {
                return {false, Mismatch(std::string(OpText(op)) + " needs two numbers or two strings", actual,
                                        expected)};
            }
            // Values within the tolerance are equivalent, so they pass `<=` and `>=` but fail `<`
            // and `>`.
            const bool passed = (op == Op::Less && order < 0) || (op == Op::LessEqual && order <= 0) ||
                                (op == Op::Greater && order > 0) || (op == Op::GreaterEqual && order >= 0);
            return {passed, {}};
        }
        case Op::Contains:
            if (actual.is_string()) {
                if (!expected.is_string())
                    return {false, Mismatch("contains in a string needs a string", actual, expected)};
                const auto& text = actual.get_ref<const std::string&>();
                return {text.find(expected.get_ref<const std::string&>()) != std::string::npos, {}};
            }
            if (actual.is_array()) {
                // Elements are compared whole and one level deep: [1, [2]] contains [2] but not 2.
                // An element of another type simply does not match and gives no message.
                for (const nlohmann::json& element : actual)
                    if (Equal(element, expected)) return {true, {}};
                return {false, {}};
            }
            if (actual.is_object()) {
                if (!expected.is_string())
                    return {false, Mismatch("contains in an object needs a key string", actual, expected)};
                // Tests the key alone, so a key whose value is null still counts as present.
                return {actual.contains(expected.get_ref<const std::string&>()), {}};
            }
            return {false, Mismatch("contains needs a string, array or object", actual, expected)};
    }
    return {false, "unknown operator"};
}

Expectation::Outcome Expectation::Check(const nlohmann::json& state) const {
    const std::string prefix = "expect failed (line " + std::to_string(m_line) + "): " + ToString() + ": ";
    const JsonPath::LookupResult found = m_path.Find(state);
    // A malformed path also ends here, with Find's explanation as the reason.
    if (found.value == nullptr) return {false, prefix + found.error};
    Outcome outcome = Compare(*found.value, m_op, m_expected);
    if (outcome.passed) return outcome;
    std::string message = prefix + "actual " + Compact(*found.value);
    if (!outcome.message.empty()) message += " (" + outcome.message + ")";
    return {false, std::move(message)};
}

std::optional<Expectation::Op> Expectation::ParseOp(std::string_view text) {
    for (const auto& [op, name] : kOps)
        if (name == text) return op;
    return std::nullopt;
}

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view Expectation::OpText(Op op) {
    for (const auto& [candidate, name] : kOps)
        if (candidate == op) return name;
    return "?";
}

std::string Expectation::ToString() const {
    return m_path.Text() + " " + std::string(OpText(m_op)) + " " + Compact(m_expected);
}

}  // namespace engine
