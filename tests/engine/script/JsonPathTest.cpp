/*
 * Tests looking up values in a JSON document by paths of dotted keys and bracketed indices. One
 * shared document serves most lookups, made either directly from the path text or through a path
 * object parsed beforehand. A result holds a pointer to the value, or a null pointer and an error
 * that tells a badly written path from a well-formed one that leads nowhere.
 */
#include "engine/script/JsonPath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parsed once, on the first call, and kept for the whole run, so results may be used after the
// lookup returns.
const nlohmann::json& State() {
    static const nlohmann::json state = nlohmann::json::parse(R"({
        "gameData": {"RegularId": [5, 6, 7]},
        "windows": {"opened": ["WindowShop"], "top": null},
        "prefs": {"Sound": 1},
        "a": {"b": [0, [{"c": "deep"}]]},
        "odd key]:-": true
    })");
    return state;
}

// A JSON null that exists, as at windows.top, still gives a non-null pointer; only a failed lookup
// gives nullptr. A ']' with no '[' before it is an ordinary key character, as are spaces.
TEST(JsonPathTest, FindsNestedKeysAndIndices) {
    const struct {
        std::string_view path;
        nlohmann::json expected;
    } cases[] = {
        {"gameData.RegularId[2]", 7},
        {"gameData.RegularId", {5, 6, 7}},
        {"windows.opened[0]", "WindowShop"},
        {"windows.top", nullptr},
        {"prefs.Sound", 1},
        {"a.b[1][0].c", "deep"},
        {"odd key]:-", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const JsonPath::LookupResult found = JsonPath::Find(State(), testCase.path);
        ASSERT_NE(found.value, nullptr) << found.error;
        EXPECT_EQ(*found.value, testCase.expected);
    }
    const nlohmann::json rootArray = nlohmann::json::parse(R"([{"x": 1}, {"x": 2}])");
    // With an array at the root, a path may start with an index and no key.
    const JsonPath::LookupResult found = JsonPath::Find(rootArray, "[1].x");
    ASSERT_NE(found.value, nullptr) << found.error;
    EXPECT_EQ(*found.value, 2);
}

// The error names the path up to the first part that fails, so missing.x reports just "missing".
// The bracketed note is added when the parent is of the wrong kind or the index is past its end,
// not when an object lacks the key.
TEST(JsonPathTest, MissingPartsNameWhatFailed) {
    const struct {
        std::string_view path;
        std::string_view error;
    } cases[] = {
        {"gameData.Missing", "not found: gameData.Missing"},
        {"missing.x", "not found: missing"},
        {"gameData.RegularId[3]", "not found: gameData.RegularId[3] (gameData.RegularId has 3 elements)"},
        {"gameData.RegularId.size", "not found: gameData.RegularId.size (gameData.RegularId is an array)"},
        {"prefs.Sound.x", "not found: prefs.Sound.x (prefs.Sound is a number)"},
        {"prefs[0]", "not found: prefs[0] (prefs is an object)"},
        {"windows.top.name", "not found: windows.top.name (windows.top is null)"},
        {"a.b[1][0].c[0]", "not found: a.b[1][0].c[0] (a.b[1][0].c is a string)"},
        {"[0]", "not found: [0] (the root is an object)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const JsonPath::LookupResult found = JsonPath::Find(State(), testCase.path);
        EXPECT_EQ(found.value, nullptr);
        EXPECT_EQ(found.error, testCase.error);
    }
}

// Positions count from 0: in "a..b" the empty key is at 2, where the second dot stands. The index
// 1234567890 would fit a signed 32-bit integer and is still refused, so the limit lies below that
// range.
TEST(JsonPathTest, MalformedPathsAreRejectedWithAReason) {
    const struct {
        std::string_view path;
        std::string_view error;
    } cases[] = {
        {"", "empty path"},
        {".a", "empty key at position 0"},
        {"a..b", "empty key at position 2"},
        {"a.", "empty key at position 2"},
        {"a.[0]", "empty key at position 2"},
        {"a[", "missing ']' after position 1"},
        {"a[]", "index '' is not a whole number"},
        {"a[-1]", "index '-1' is not a whole number"},
        {"a[x]", "index 'x' is not a whole number"},
        {"a[1234567890]", "index 1234567890 is too large"},
        {"a[1]b", "unexpected 'b' after ']' at position 4"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        // Construction does not throw on a bad path; the object keeps the reason, and a later Find
        // repeats it behind a "bad path" prefix.
        const JsonPath path(testCase.path);
        EXPECT_FALSE(path.Valid());
        EXPECT_EQ(path.Error(), testCase.error);
        const JsonPath::LookupResult found = path.Find(State());
        EXPECT_EQ(found.value, nullptr);
        EXPECT_EQ(found.error,
                  "bad path '" + std::string(testCase.path) + "': " + std::string(testCase.error));
    }
}

}  // namespace
}  // namespace engine
