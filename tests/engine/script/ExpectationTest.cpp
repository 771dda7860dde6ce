/*
 * Pins down how a script expectation compares a JSON value with an expected one and how it words a
 * failure. Compare is tested on bare pairs of values, where the message gives at most a reason.
 * Check is tested on a whole state: it looks the path up, compares what it finds and wraps any
 * reason in one line that names the script line, path, operator and both values.
 */
#include "engine/script/Expectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using Op = Expectation::Op;
using nlohmann::json;

// The number rows guard against careless conversion. 9007199254740993 is 2^53 + 1, which a double
// would round to its neighbour 2^53, so integers must not be compared as doubles. The largest
// uint64 against -1 fails if -1 is converted to unsigned, where the two are equal. 0.1f widened to
// double is about 0.1000000015, not 0.1, yet counts as equal, while 30.00001 is several float
// steps above 30 and stays greater.
TEST(ExpectationTest, ComparesByType) {
    // A braced list such as {1, 2} becomes a JSON array, and {1} an array of one element. Mixed
    // types fail Equal with a mismatch reason but simply pass NotEqual, since values of different
    // types do differ.
    const struct {
        json actual;
        Op op;
        json expected;
        bool passed;
        bool mismatch;  ///< the outcome carries a type-mismatch reason
    } cases[] = {
        // Numbers: integers exactly, floats within one float step, int against float numerically.
        {3, Op::Equal, 3.0, true, false},
        {3, Op::NotEqual, 3.0, false, false},
        {-12.5, Op::GreaterEqual, 30, false, false},
        {1, Op::Less, 2, true, false},
        {static_cast<double>(0.1f), Op::Equal, 0.1, true, false},
        {static_cast<double>(0.1f), Op::LessEqual, 0.1, true, false},
        {30.00001, Op::Greater, 30, true, false},
        {9007199254740993, Op::Equal, 9007199254740992, false, false},
        {std::numeric_limits<std::uint64_t>::max(), Op::Greater, -1, true, false},
        {-1, Op::Less, std::uint64_t{0}, true, false},
        {std::nan(""), Op::Equal, std::nan(""), false, false},
        {std::nan(""), Op::NotEqual, 1, true, false},
        {std::numeric_limits<double>::infinity(), Op::Greater, 1e308, true, false},
        // Strings: byte order.
        {"abc", Op::Less, "abd", true, false},
        {"b", Op::GreaterEqual, "a", true, false},
        {"Abc", Op::NotEqual, "abc", true, false},
        {"abc", Op::Equal, "abc", true, false},
        // Booleans and null: equality only.
        {true, Op::Equal, true, true, false},
        {true, Op::NotEqual, false, true, false},
        {true, Op::Less, false, false, true},
        {nullptr, Op::Equal, nullptr, true, false},
        {nullptr, Op::GreaterEqual, nullptr, false, true},
        // Mixed types.
        {5, Op::Less, "6", false, true},
        {"5", Op::Equal, 5, false, true},
        {"5", Op::NotEqual, 5, true, false},
        {nullptr, Op::Equal, 0, false, true},
        // Arrays and objects: structural, numbers as above, key order irrelevant.
        {{1, 2}, Op::Equal, {1, 2.0}, true, false},
        {{1, 2}, Op::NotEqual, {2, 1}, true, false},
        {{1}, Op::Less, {2}, false, true},
        {json::parse(R"({"a": 1, "b": [true]})"), Op::Equal, json::parse(R"({"b": [true], "a": 1.0})"), true,
         false},
        {json::parse(R"({"a": 1})"), Op::Equal, json::parse(R"({"a": 1, "b": 2})"), false, false},
        {json::parse(R"({"a": 1})"), Op::Equal, json::parse(R"({"b": 1})"), false, false},
        // contains: substring, element, key.
        {"CastButton", Op::Contains, "Button", true, false},
        {"CastButton", Op::Contains, "button", false, false},
        {"CastButton", Op::Contains, 1, false, true},
        {json::parse(R"([1, "a", [2]])"), Op::Contains, json::array({2}), true, false},
        {{1, 2}, Op::Contains, 3, false, false},
        {{1.0, 2.0}, Op::Contains, 1, true, false},
        {json::parse(R"({"Sound": 1})"), Op::Contains, "Sound", true, false},
        {json::parse(R"({"Sound": 1})"), Op::Contains, "Music", false, false},
        {json::parse(R"({"Sound": 1})"), Op::Contains, 1, false, true},
        {5, Op::Contains, 5, false, true},
        {nullptr, Op::Contains, "x", false, true},
    };
    for (const auto& testCase : cases) {
        // dump() writes NaN and infinity as null, so those rows show null in the trace.
        SCOPED_TRACE(testCase.actual.dump() + " " + std::string(Expectation::OpText(testCase.op)) + " " +
                     testCase.expected.dump());
        const Expectation::Outcome outcome =
            Expectation::Compare(testCase.actual, testCase.op, testCase.expected);
        EXPECT_EQ(outcome.passed, testCase.passed);
        // A plain false result must not carry the prefix; this keeps "compared and differs" apart
        // from "could not be compared".
        EXPECT_EQ(outcome.message.starts_with("type mismatch: "), testCase.mismatch) << outcome.message;
    }
}

// A passing check leaves the message empty, so the table needs no separate pass flag. Values
// appear as compact JSON, hence [1,2] without a space and quotes around strings. A path that is
// not found fails the check too, with the lookup error in place of the actual value.
TEST(ExpectationTest, CheckReportsPathOperatorExpectedAndActual) {
    const json state = json::parse(R"({"rod": {"CurrentDepth": -12.5, "Name": "Rod", "Hooks": [1, 2]}})");
    const struct {
        std::string_view path;
        Op op;
        json expected;
        std::string_view message;  ///< empty when the check passes
    } cases[] = {
        {"rod.CurrentDepth", Op::Less, 0, ""},
        {"rod.CurrentDepth", Op::GreaterEqual, 30,
         "expect failed (line 12): rod.CurrentDepth >= 30: actual -12.5"},
        {"rod.Hooks", Op::Equal, {1}, "expect failed (line 12): rod.Hooks == [1]: actual [1,2]"},
        {"rod.Missing", Op::Equal, 1, "expect failed (line 12): rod.Missing == 1: not found: rod.Missing"},
        {"rod.Name", Op::Less, 3,
         "expect failed (line 12): rod.Name < 3: actual \"Rod\" (type mismatch: < needs two numbers or two "
         "strings, got string and number)"},
        {"rod.Name", Op::Equal, "WindowSettings",
         "expect failed (line 12): rod.Name == \"WindowSettings\": actual \"Rod\""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        // The 12 is the script line that the expected messages quote.
        const Expectation expectation(JsonPath(testCase.path), testCase.op, testCase.expected, 12);
        const Expectation::Outcome outcome = expectation.Check(state);
        EXPECT_EQ(outcome.passed, testCase.message.empty());
        EXPECT_EQ(outcome.message, testCase.message);
    }
}

// A strict JSON dump throws on bytes that are not UTF-8, so a failure message has to survive such
// text. The stray 0xFF comes out as the replacement character U+FFFD, bytes EF BF BD.
TEST(ExpectationTest, InvalidUtf8AndHugeValuesStillGiveOneReadableLine) {
    json state;
    state["name"] = std::string("bad \xFF byte");
    state["big"] = std::string(5000, 'x');
    const Expectation badText(JsonPath("name"), Op::Equal, "good", 3);
    EXPECT_EQ(badText.Check(state).message,
              "expect failed (line 3): name == \"good\": actual \"bad \xEF\xBF\xBD byte\"");
    const Expectation bigText(JsonPath("big"), Op::Equal, "x", 4);
    const std::string message = bigText.Check(state).message;
    // The value is cut to keep the log line short, and its full size is given instead: 5000
    // characters plus two quotes make 5002 bytes.
    EXPECT_LT(message.size(), 1100u);
    EXPECT_TRUE(message.ends_with("... (5002 bytes)")) << message;
}

}  // namespace
}  // namespace engine
