#pragma once

#include "engine/script/JsonPath.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One `expect PATH OP VALUE` check against a JSON state dump. Numbers compare numerically, strings
/// as byte strings; booleans, null, arrays and objects allow only == and != (structural); `contains`
/// is substring, element or key presence. Checking never throws: every failure comes back as a message.
class Expectation {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

    struct Outcome {
        bool passed = false;
        /// From Check: the full failure line. From Compare: why the values could not be compared, if so.
        std::string message;
    };

    /// Two numbers are equal when either is an integer pair that matches exactly or, once a floating-point
    /// value is involved, when they differ by at most this fraction of the larger magnitude (one float
    /// step). The state dump widens the game's float fields to double, so a script's `0.1` has to match
    /// the dumped 0.10000000149011612; the ordering operators use the same notion of equal.
    static constexpr double kRelativeTolerance = 1.1920928955078125e-07;

    Expectation(JsonPath path, Op op, nlohmann::json expected, int line);

    const JsonPath& Path() const { return m_path; }
    Op Operator() const { return m_op; }
    const nlohmann::json& Expected() const { return m_expected; }
    int Line() const { return m_line; }

    /// Looks the path up in `state` and compares. On failure the message reads
    /// `expect failed (line 12): rod.CurrentDepth >= 30: actual -12.5`.
    Outcome Check(const nlohmann::json& state) const;
    /// `actual OP expected` on its own; message is set only for a type mismatch.
    static Outcome Compare(const nlohmann::json& actual, Op op, const nlohmann::json& expected);

    /// `==`, `contains`...; empty when the text is not an operator.
    static std::optional<Op> ParseOp(std::string_view text);
    static std::string_view OpText(Op op);
    /// `PATH OP VALUE` with the value as compact JSON.
    std::string ToString() const;

    bool operator==(const Expectation&) const = default;

private:
    JsonPath m_path;
    Op m_op;
    nlohmann::json m_expected;
    int m_line;
};

}  // namespace engine
