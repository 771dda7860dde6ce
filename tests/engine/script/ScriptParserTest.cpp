/*
 * Tests turning script text into commands, one line at a time and as a whole script. A line gives
 * a command, nothing when it is blank or a comment, or an error that starts with its line number.
 * Accepted lines are compared with complete expected commands, rejected ones with the exact
 * message. A script gathers its commands in order and gives none of them if a line is bad. The
 * last test goes the other way, from a command back to text.
 */
#include "engine/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {

// GoogleTest finds this by the argument's namespace, so it must stay outside the unnamed namespace
// below; there it would be missed and a failed comparison would not print the readable command.
void PrintTo(const ScriptCommand& command, std::ostream* out) {
    *out << "line " << command.line << ": " << command.ToString();
}

namespace {

using Kind = ScriptCommand::Kind;
using Op = Expectation::Op;

// The line number is stored twice, in the command and in the expectation, which quotes it when it
// fails. Both are 1 to match the line passed to ParseLine in the table.
ScriptCommand Expect(std::string_view path, Op op, nlohmann::json value) {
    ScriptCommand command{.kind = Kind::Expect, .line = 1};
    command.expectation.emplace(JsonPath(path), op, std::move(value), 1);
    return command;
}

// The sign decides what clock means: +86400 and -0.5 shift it, while a full date sets it. After an
// operator, true, null, numbers, quoted text, arrays and objects are read as JSON, and other bare
// words become strings, so False with a capital is the text "False". Bare text keeps its inner
// spaces but loses those before the comment, and a '#' inside quotes does not start one.
TEST(ScriptParserTest, ParsesEveryCommand) {
    // The byte order mark stands in a literal of its own because a hex escape takes in as many hex
    // digits as follow, and the f of frames is one.
    const struct {
        std::string_view text;
        ScriptCommand expected;
    } cases[] = {
        {"frames 10", {.kind = Kind::Frames, .line = 1, .frames = 10}},
        {"  frames\t5184000   # a day at 60 fps", {.kind = Kind::Frames, .line = 1, .frames = 5184000}},
        {"frames 0\r", {.kind = Kind::Frames, .line = 1, .frames = 0}},
        {"\xEF\xBB\xBF"
         "frames 1",
         {.kind = Kind::Frames, .line = 1, .frames = 1}},
        {"wait 0.25", {.kind = Kind::Wait, .line = 1, .seconds = 0.25}},
        {"wait 86400#no space before the comment", {.kind = Kind::Wait, .line = 1, .seconds = 86400.0}},
        {"tap CastButton", {.kind = Kind::Tap, .line = 1, .name = "CastButton"}},
        {"tap Shop/Item_2(Clone)", {.kind = Kind::Tap, .line = 1, .name = "Shop/Item_2(Clone)"}},
        {"down 540 960.5", {.kind = Kind::Down, .line = 1, .position = {540.0f, 960.5f}}},
        {"move 1080 1920", {.kind = Kind::Move, .line = 1, .position = {1080.0f, 1920.0f}}},
        {"move 0 0", {.kind = Kind::Move, .line = 1, .position = {0.0f, 0.0f}}},
        {"up", {.kind = Kind::Up, .line = 1}},
        {"key back", {.kind = Kind::KeyBack, .line = 1}},
        {"pause", {.kind = Kind::Pause, .line = 1}},
        {"resume", {.kind = Kind::Resume, .line = 1}},
        {"focus off", {.kind = Kind::Focus, .line = 1, .on = false}},
        {"focus on", {.kind = Kind::Focus, .line = 1, .on = true}},
        {"quit", {.kind = Kind::Quit, .line = 1}},
        {"clock 2024-02-29T23:59:59",
         {.kind = Kind::SetClock, .line = 1, .dateTime = {2024, 2, 29, 23, 59, 59}}},
        {"clock +86400", {.kind = Kind::ShiftClock, .line = 1, .seconds = 86400.0}},
        {"clock -0.5", {.kind = Kind::ShiftClock, .line = 1, .seconds = -0.5}},
        {"net off", {.kind = Kind::Net, .line = 1, .on = false}},
        {"net on", {.kind = Kind::Net, .line = 1, .on = true}},
        {"dump out/state.json", {.kind = Kind::Dump, .line = 1, .file = "out/state.json"}},
        {"dump -", {.kind = Kind::Dump, .line = 1, .file = "-"}},
        {"shot frame.png", {.kind = Kind::Shot, .line = 1, .file = "frame.png"}},
        {"log on", {.kind = Kind::Log, .line = 1, .on = true}},
        {"log off", {.kind = Kind::Log, .line = 1, .on = false}},
        {"expect windows.top == WindowSettings", Expect("windows.top", Op::Equal, "WindowSettings")},
        {"expect title == Hello  World  # bare text runs to the comment",
         Expect("title", Op::Equal, "Hello  World")},
        {"expect rod.CurrentDepth >= 30", Expect("rod.CurrentDepth", Op::GreaterEqual, 30)},
        {"expect rod.Speed < -12.5", Expect("rod.Speed", Op::Less, -12.5)},
        {"expect prefs.Sound != true", Expect("prefs.Sound", Op::NotEqual, true)},
        {"expect a.b[1] <= null", Expect("a.b[1]", Op::LessEqual, nullptr)},
        {"expect a > False", Expect("a", Op::Greater, "False")},
        {R"(expect ui.color == "#FF0000" # quoted '#' is text)", Expect("ui.color", Op::Equal, "#FF0000")},
        {"expect gameData.RegularId contains [1, 2]",
         Expect("gameData.RegularId", Op::Contains, nlohmann::json::array({1, 2}))},
        {R"(expect prefs == {"Sound": 1})", Expect("prefs", Op::Equal, {{"Sound", 1}})},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const ScriptParser::LineResult result = ScriptParser::ParseLine(testCase.text, 1);
        // Stops the test here, because the command is dereferenced below.
        ASSERT_TRUE(result.Ok()) << result.error;
        ASSERT_TRUE(result.command.has_value());
        EXPECT_EQ(*result.command, testCase.expected);
    }
}

// These lines are neither commands nor errors, so a caller must check that a command is present
// even when Ok() is true. "#frames x" shows that a comment's content is not parsed.
TEST(ScriptParserTest, BlankAndCommentLinesGiveNoCommand) {
    for (const std::string_view text :
         {"", "   ", "\t\r", "# a comment", "   # indented comment", "#frames x"}) {
        SCOPED_TRACE(text);
        const ScriptParser::LineResult result = ScriptParser::ParseLine(text, 4);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_FALSE(result.command.has_value());
    }
}

// Limits are inclusive: 5184000 frames, 60 * 86400, pass in the table above and 5184001 fails
// here. The clock shift limit of 3162240000 s is 36600 days. A number too long for 64 bits is
// reported as over the limit, not as malformed. Decimals need digits on both sides of the point
// and take no exponent, so .5, 5. and 1e3 are refused.
TEST(ScriptParserTest, RejectsBadLinesWithTheirLineNumber) {
    // One level beyond the 64 allowed. It is a named string because the table holds only a view of
    // it, which would dangle if the text were a temporary.
    const std::string deepValue = "expect a == " + std::string(65, '[') + std::string(65, ']');
    const struct {
        std::string_view text;
        int line;
        std::string_view message;
    } cases[] = {
        {"tapp CastButton", 7, "line 7: unknown command 'tapp'"},
        {"Frames 10", 1, "line 1: unknown command 'Frames'"},
        {"\x01quit", 2, "line 2: unknown command '\\x01quit'"},
        {"frames x1", 3, "line 3: bad number 'x1' for frames"},
        {"frames -3", 3, "line 3: bad number '-3' for frames"},
        {"frames 10x", 3, "line 3: bad number '10x' for frames"},
        {"frames 1.5", 3, "line 3: bad number '1.5' for frames"},
        {"frames 5184001", 3, "line 3: bad number '5184001' for frames (at most 5184000)"},
        {"frames 99999999999999999999", 3,
         "line 3: bad number '99999999999999999999' for frames (at most 5184000)"},
        {"frames", 5, "line 5: missing argument for frames (usage: frames N)"},
        {"frames 1 2", 5, "line 5: extra argument '2' for frames (usage: frames N)"},
        {"wait nan", 8, "line 8: bad number 'nan' for wait"},
        {"wait inf", 8, "line 8: bad number 'inf' for wait"},
        {"wait -1", 8, "line 8: bad number '-1' for wait"},
        {"wait 1e3", 8, "line 8: bad number '1e3' for wait"},
        {"wait .5", 8, "line 8: bad number '.5' for wait"},
        {"wait 5.", 8, "line 8: bad number '5.' for wait"},
        {"wait 86400.5", 8, "line 8: bad number '86400.5' for wait (at most 86400 seconds)"},
        {"tap", 9, "line 9: missing argument for tap (usage: tap NAME)"},
        {"tap Cast Button", 9, "line 9: extra argument 'Button' for tap (usage: tap NAME)"},
        {"down 540", 10, "line 10: missing argument for down (usage: down X Y)"},
        {"down 1081 0", 10, "line 10: bad number '1081' for down (x is 0 to 1080)"},
        {"move 0 -1", 10, "line 10: bad number '-1' for move (y is 0 to 1920)"},
        {"up now", 11, "line 11: extra argument 'now' for up (usage: up)"},
        {"key home", 12, "line 12: unknown key 'home' (usage: key back)"},
        {"focus maybe", 13, "line 13: expected on or off for focus, got 'maybe'"},
        {"net", 13, "line 13: missing argument for net (usage: net on|off)"},
        {"clock 2026-13-40T00:00:00", 14,
         "line 14: bad clock value '2026-13-40T00:00:00' (a real date and time YYYY-MM-DDTHH:MM:SS from 1970 "
         "to 9999, or +S / -S seconds)"},
        {"clock 2025-02-29T12:00:00", 14,
         "line 14: bad clock value '2025-02-29T12:00:00' (a real date and time YYYY-MM-DDTHH:MM:SS from 1970 "
         "to 9999, or +S / -S seconds)"},
        {"clock 3600", 14,
         "line 14: bad clock value '3600' (a real date and time YYYY-MM-DDTHH:MM:SS from 1970 to 9999, or +S "
         "/ "
         "-S seconds)"},
        {"clock +", 14, "line 14: bad number '+' for clock"},
        {"clock -inf", 14, "line 14: bad number '-inf' for clock"},
        {"clock +9999999999", 14, "line 14: bad number '+9999999999' for clock (at most 3162240000 seconds)"},
        {"dump", 15, "line 15: missing argument for dump (usage: dump FILE)"},
        {"dump my state.json", 15, "line 15: extra argument 'state.json' for dump (usage: dump FILE)"},
        {"shot -", 15, "line 15: shot needs a file name ('-' for standard output is only for dump)"},
        {"expect a.b", 16, "line 16: missing argument for expect (usage: expect PATH OP VALUE)"},
        {"expect a.b == # only a comment", 16,
         "line 16: missing argument for expect (usage: expect PATH OP VALUE)"},
        {"expect a.b = 1", 16, "line 16: bad operator '=' for expect (use == != < <= > >= contains)"},
        {"expect a..b == 1", 16, "line 16: bad path 'a..b' for expect: empty key at position 2"},
        {"expect a == [1, 2", 16, "line 16: bad JSON value '[1, 2' for expect"},
        {"expect coins != 1O", 16, "line 16: bad JSON value '1O' for expect"},
        {R"(expect name == "Rod)", 16, R"(line 16: bad JSON value '"Rod' for expect)"},
        {deepValue, 16, "line 16: value for expect nests deeper than 64 levels"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const ScriptParser::LineResult result = ScriptParser::ParseLine(testCase.text, testCase.line);
        // Text that starts like JSON has to be complete JSON: 1O, with a letter O, is an error and
        // not a bare string, so a mistyped number does not turn into a text comparison.
        EXPECT_EQ(result.error, testCase.message);
        EXPECT_FALSE(result.command.has_value());
    }
}

TEST(ScriptParserTest, ScriptKeepsLineNumbersAcrossCommentsAndCrLf) {
    const ScriptParser::ScriptResult result = ScriptParser::ParseScript(
        "\xEF\xBB\xBF# start a run\r\n"
        "\r\n"
        "tap CastButton\r\n"
        "frames 30 # let the hook sink\n"
        "expect rod.CurrentDepth > 0");  // no newline at the end
    ASSERT_TRUE(result.Ok()) << result.error;
    // Must hold before the commands are indexed below.
    ASSERT_EQ(result.commands.size(), 3u);
    EXPECT_EQ(result.commands[0].line, 3);
    EXPECT_EQ(result.commands[0].name, "CastButton");
    EXPECT_EQ(result.commands[1].line, 4);
    EXPECT_EQ(result.commands[2].line, 5);
    ASSERT_TRUE(result.commands[2].expectation.has_value());
    // The expectation needs the real line as well, since its failure message is built from its own
    // copy.
    EXPECT_EQ(result.commands[2].expectation->Line(), 5);
}

TEST(ScriptParserTest, ScriptStopsAtTheFirstBadLine) {
    const ScriptParser::ScriptResult result =
        ScriptParser::ParseScript("frames 1\n\nwait 0.5\ntapp X\nquit oops\n");
    EXPECT_EQ(result.error, "line 4: unknown command 'tapp'");
    EXPECT_TRUE(result.commands.empty());
}

// The texts are already in canonical form, so the output must match character for character. A
// value such as 540.1 has no exact binary form and must still print in its short decimal form. A
// forward shift must keep its '+', because a bare number after clock is rejected.
TEST(ScriptParserTest, CanonicalTextReadsBackToTheSameCommand) {
    // The runner logs commands with ToString; a logged line must paste back into a script unchanged.
    for (const std::string_view text : {"wait 0.1", "down 540.1 3.25", "clock -3600", "clock +0.5",
                                        "clock 2026-01-02T03:04:05", R"(expect a[0].b contains "x y")"}) {
        SCOPED_TRACE(text);
        const ScriptParser::LineResult result = ScriptParser::ParseLine(text, 1);
        ASSERT_TRUE(result.command.has_value()) << result.error;
        EXPECT_EQ(result.command->ToString(), text);
    }
}

}  // namespace
}  // namespace engine
