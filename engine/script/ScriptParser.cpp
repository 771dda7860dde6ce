/*
 * Turns scenario text into commands, line by line. ParseScript cuts the lines and stops at the
 * first error; ParseLine strips the comment, finds the command word in a table and gives the
 * remaining text to a LineReader. The table row's shape decides which reader method consumes the
 * arguments, and those methods take tokens off one shared remainder from left to right, so their
 * order matters. Messages are built without a position, and ParseLine puts the line number in
 * front.
 */
#include "engine/script/ScriptParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

/// How the arguments after the command word look.
enum class Shape { None, Count, Seconds, Name, Point, Key, OnOff, Clock, File, Expect };

// word is matched against the script, shape selects the argument reader, and usage is quoted in
// error messages.
struct CommandSyntax {
    std::string_view word;
    Kind kind;
    Shape shape;
    std::string_view usage;
};

// There is no row for ShiftClock: `clock` starts as SetClock and ReadClock changes the kind when
// the argument has a sign.
constexpr std::array<CommandSyntax, 17> kCommands = {{
    {"frames", Kind::Frames, Shape::Count, "frames N"},
    {"wait", Kind::Wait, Shape::Seconds, "wait S"},
    {"tap", Kind::Tap, Shape::Name, "tap NAME"},
    {"down", Kind::Down, Shape::Point, "down X Y"},
    {"move", Kind::Move, Shape::Point, "move X Y"},
    {"up", Kind::Up, Shape::None, "up"},
    {"key", Kind::KeyBack, Shape::Key, "key back"},
    {"pause", Kind::Pause, Shape::None, "pause"},
    {"resume", Kind::Resume, Shape::None, "resume"},
    {"focus", Kind::Focus, Shape::OnOff, "focus on|off"},
    {"quit", Kind::Quit, Shape::None, "quit"},
    {"clock", Kind::SetClock, Shape::Clock, "clock YYYY-MM-DDTHH:MM:SS|+S|-S"},
    {"net", Kind::Net, Shape::OnOff, "net on|off"},
    {"dump", Kind::Dump, Shape::File, "dump FILE"},
    {"shot", Kind::Shot, Shape::File, "shot FILE"},
    {"expect", Kind::Expect, Shape::Expect, "expect PATH OP VALUE"},
    {"log", Kind::Log, Shape::OnOff, "log on|off"},
}};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Counts input bytes, not output: 40 control bytes, each escaped to four characters, give 160.
constexpr std::size_t kMaxShownBytes = 40;

// A fixed ASCII set, independent of the locale and well defined for negative char values, unlike
// std::isspace. Having '\r' in it lets files with CRLF line ends parse, since lines are cut at
// '\n' only.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// Takes the next whitespace-separated token off the front of `rest`; empty when none is left.
std::string_view NextToken(std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < rest.size() && IsSpace(rest[begin])) ++begin;
    std::size_t end = begin;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    const std::string_view token = rest.substr(begin, end - begin);
    // The whitespace after the token stays in rest: "  tap Boat" yields "tap" and leaves " Boat".
    rest.remove_prefix(end);
    return token;
}

/// The position of the first character outside JSON strings for which `stop(c)` holds, npos when none
/// does. With `quotesCount` false a quote is a character like any other.
template <typename Stop>
std::size_t FindOutsideStrings(std::string_view text, bool quotesCount, Stop stop) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Skipping the character after a backslash keeps \" from ending the string. A quote
            // that is never closed makes the rest of the text count as quoted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"' && quotesCount) {
            quoted = true;
        } else if (stop(c)) {
            return i;
        }
    }
    return std::string_view::npos;
}

/// Cuts the comment off. In expect lines a '#' inside a JSON string belongs to the value.
std::string_view WithoutComment(std::string_view text, bool keepQuoted) {
    // Without a '#' the position is npos and substr returns the whole text. With keepQuoted, `a ==
    // "x#y" # note` loses only the note; without it the cut falls after the x.
    return text.substr(0, FindOutsideStrings(text, keepQuoted, [](char c) { return c == '#'; }));
}

/// A token as it appears in a message: control bytes escaped and long text cut, so that a binary
/// or runaway line still gives one readable error line.
std::string Shown(std::string_view token) {
    std::string shown;
    for (std::size_t i = 0; i < token.size() && i < kMaxShownBytes; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test;
        // as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
            shown += escaped;
        } else {
            shown += token[i];
        }
    }
    if (token.size() > kMaxShownBytes) shown += "...";
    return "'" + shown + "'";
}

/// A plain decimal: digits with an optional fraction. No sign, exponent, "inf" or "nan".
std::optional<double> ParseDecimal(std::string_view token) {
    const std::size_t point = token.find('.');
    const std::string_view whole = token.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : token.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Digits are required on both sides of a point, so "5." and ".5" fail, and "1.2.3" fails
    // because its fraction "2.3" holds a dot. This must run as well as from_chars, which by itself
    // accepts "-1", "1e5" and "inf".
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // Digits alone can still exceed the range of double; from_chars then sets an error and the
    // token is refused.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// Deepest bracket nesting outside strings; counted before parsing so a runaway value is refused early.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    // The callback always returns false so the scan covers the whole text. `[1,{"a":"]"}]` gives
    // 2, as the bracket inside the string is not seen.
    FindOutsideStrings(text, true, [&](char c) {
        if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
        return false;
    });
    return deepest;
}

/// Reads the arguments of one line; every failure returns a message without the line prefix.
class LineReader {
public:
    // Keeps a reference to the table row and a view of the line, so both must outlive the reader.
    // Read uses up the view, so a reader serves one line.
    LineReader(const CommandSyntax& syntax, std::string_view rest, int lineNumber)
        : m_syntax(syntax), m_rest(rest), m_lineNumber(lineNumber) {}

    std::optional<ScriptCommand> Read(std::string& error) {
        ScriptCommand command;
        command.kind = m_syntax.kind;
        command.line = m_lineNumber;
        if (!ReadArguments(command, error)) return std::nullopt;
        // An expect value takes the whole remainder and ReadExpect leaves it in m_rest, so this
        // check would report the value itself as an extra argument.
        if (m_syntax.shape != Shape::Expect) {
            const std::string_view extra = NextToken(m_rest);
            if (!extra.empty()) {
                error = "extra argument " + Shown(extra) + " for " + Word() + Usage();
                return std::nullopt;
            }
        }
        return command;
    }

private:
    bool ReadArguments(ScriptCommand& command, std::string& error) {
        switch (m_syntax.shape) {
            case Shape::None:
                return true;
            case Shape::Count:
                return ReadCount(command.frames, error);
            case Shape::Seconds:
                return ReadSeconds(command.seconds, ScriptParser::kMaxWaitSeconds, error);
            case Shape::Name:
                return ReadToken(command.name, error);
            case Shape::Point:
                return ReadPoint(command.position, error);
            case Shape::Key:
                return ReadKey(error);
            case Shape::OnOff:
                return ReadOnOff(command.on, error);
            case Shape::Clock:
                return ReadClock(command, error);
            case Shape::File:
                return ReadFile(command.file, error);
            case Shape::Expect:
                return ReadExpect(command, error);
        }
        return false;
    }

    std::string Word() const { return std::string(m_syntax.word); }
    std::string Usage() const { return " (usage: " + std::string(m_syntax.usage) + ")"; }

    // A returned token has at least one character; ReadClock depends on that when it calls
    // front().
    std::optional<std::string_view> Next(std::string& error) {
        const std::string_view token = NextToken(m_rest);
        if (token.empty()) {
            error = "missing argument for " + Word() + Usage();
            return std::nullopt;
        }
        return token;
    }

    std::string BadNumber(std::string_view token, const std::string& rule = {}) const {
        return "bad number " + Shown(token) + " for " + Word() + (rule.empty() ? "" : " (" + rule + ")");
    }

    bool ReadCount(int& frames, std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        int value = 0;
        const auto [end, status] = std::from_chars(token->data(), token->data() + token->size(), value);
        // from_chars accepts a leading minus for int, so the sign has to be excluded separately.
        const bool digitsOnly = token->find_first_not_of("0123456789") == std::string_view::npos;
        if (!digitsOnly || end != token->data() + token->size()) {
            error = BadNumber(*token);
            return false;
        }
        // A number too large for int, such as 99999999999, leaves value at 0 and is noticed only
        // through status. The syntax check comes first, so text that is no number gets the plain
        // message and not the limit.
        if (status != std::errc() || value > ScriptParser::kMaxFrames) {
            error = BadNumber(*token, "at most " + std::to_string(ScriptParser::kMaxFrames));
            return false;
        }
        frames = value;
        return true;
    }

    bool ReadSeconds(double& seconds, double limit, std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        return ToSeconds(*token, *token, limit, seconds, error);
    }

    // digits is what gets parsed and token is what messages show. They differ for clock shifts,
    // where the sign is removed first but should still appear in the error.
    bool ToSeconds(std::string_view digits, std::string_view token, double limit, double& seconds,
                   std::string& error) const {
        const auto value = ParseDecimal(digits);
        if (!value) {
            error = BadNumber(token);
            return false;
        }
        if (*value > limit) {
            // The cast drops the six decimals that std::to_string prints for a double.
            error = BadNumber(token, "at most " + std::to_string(static_cast<long long>(limit)) + " seconds");
            return false;
        }
        seconds = *value;
        return true;
    }

    bool ReadToken(std::string& text, std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        text = std::string(*token);
        return true;
    }

    bool ReadPoint(Vec2& position, std::string& error) {
        const auto x = Next(error);
        if (!x) return false;
        // Both tokens are fetched before either is checked, so `down abc` reports a missing
        // argument and not a bad number.
        const auto y = Next(error);
        if (!y) return false;
        const auto xValue = ParseDecimal(*x);
        // ParseDecimal accepts no sign, so only the upper bound needs a test. The bound itself is
        // allowed, and the comparison is done in double before narrowing to float.
        if (!xValue || *xValue > ScriptParser::kCanvasWidth) {
            error =
                BadNumber(*x, "x is 0 to " + std::to_string(static_cast<int>(ScriptParser::kCanvasWidth)));
            return false;
        }
        const auto yValue = ParseDecimal(*y);
        if (!yValue || *yValue > ScriptParser::kCanvasHeight) {
            error =
                BadNumber(*y, "y is 0 to " + std::to_string(static_cast<int>(ScriptParser::kCanvasHeight)));
            return false;
        }
        position = Vec2(static_cast<float>(*xValue), static_cast<float>(*yValue));
        return true;
    }

    bool ReadKey(std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        if (*token != "back") {
            error = "unknown key " + Shown(*token) + Usage();
            return false;
        }
        // Nothing is stored, because the table row has already set the kind to KeyBack.
        return true;
    }

    bool ReadOnOff(bool& on, std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        if (*token != "on" && *token != "off") {
            error = "expected on or off for " + Word() + ", got " + Shown(*token);
            return false;
        }
        on = *token == "on";
        return true;
    }

    bool ReadClock(ScriptCommand& command, std::string& error) {
        const auto token = Next(error);
        if (!token) return false;
        // "-3600" is parsed as "3600", checked against the limit as a magnitude, and then negated.
        // A sign with nothing after it leaves empty digits and is a bad number.
        if (token->front() == '+' || token->front() == '-') {
            double seconds = 0.0;
            if (!ToSeconds(token->substr(1), *token, ScriptParser::kMaxClockShiftSeconds, seconds, error))
                return false;
            command.kind = Kind::ShiftClock;
            command.seconds = token->front() == '-' ? -seconds : seconds;
            return true;
        }
        const auto dateTime = ScriptDateTime::Parse(*token);
        if (!dateTime) {
            error = "bad clock value " + Shown(*token) +
                    " (a real date and time YYYY-MM-DDTHH:MM:SS from 1970 to 9999, or +S / -S seconds)";
            return false;
        }
        command.dateTime = *dateTime;
        return true;
    }

    bool ReadFile(std::string& file, std::string& error) {
        if (!ReadToken(file, error)) return false;
        // kind tells the two file commands apart, as dump and shot share one shape.
        if (file == "-" && m_syntax.kind != Kind::Dump) {
            error = Word() + " needs a file name ('-' for standard output is only for dump)";
            return false;
        }
        return true;
    }

    bool ReadExpect(ScriptCommand& command, std::string& error) {
        const auto pathText = Next(error);
        if (!pathText) return false;
        const auto opText = Next(error);
        if (!opText) return false;
        // The value is everything left on the line, not one token, so inner spaces survive:
        // `expect a == two words` compares with "two words".
        const std::string_view valueText = Trim(m_rest);
        if (valueText.empty()) {
            error = "missing argument for " + Word() + Usage();
            return false;
        }
        JsonPath path(*pathText);
        if (!path.Valid()) {
            error = "bad path " + Shown(*pathText) + " for expect: " + path.Error();
            return false;
        }
        const auto op = Expectation::ParseOp(*opText);
        if (!op) {
            error = "bad operator " + Shown(*opText) + " for expect (use == != < <= > >= contains)";
            return false;
        }
        auto value = ParseValue(valueText, error);
        if (!value) return false;
        // The line number is stored in the expectation as well as in the command, because Check
        // puts it in its own failure message.
        command.expectation.emplace(std::move(path), *op, std::move(*value), m_lineNumber);
        return true;
    }

    /// A JSON literal, or the text itself as a string when it is clearly not meant as JSON. Text that
    /// starts like JSON (a quote, bracket, brace, digit or minus) must be valid JSON, so that a typo
    /// such as `!= 1O` cannot silently become a string that never matches.
    static std::optional<nlohmann::json> ParseValue(std::string_view text, std::string& error) {
        // The limit also bounds the recursion in Expectation's Equal, which goes no deeper than
        // the shallower of its two values.
        if (NestingDepth(text) > ScriptParser::kMaxValueDepth) {
            error = "value for expect nests deeper than " + std::to_string(ScriptParser::kMaxValueDepth) +
                    " levels";
            return std::nullopt;
        }
        // With exceptions turned off, a syntax error comes back as a discarded value, which is
        // tested next.
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!value.is_discarded()) return value;
        // text is not empty here, since ReadExpect has already refused an empty value.
        const char first = text.front();
        if (first == '"' || first == '[' || first == '{' || first == '-' || (first >= '0' && first <= '9')) {
            error = "bad JSON value " + Shown(text) + " for expect";
            return std::nullopt;
        }
        // `Boat` becomes the string "Boat", while `1O` was refused above for its leading digit.
        // `true` and `null` have already parsed as JSON, so those words need quotes to be strings.
        return nlohmann::json(std::string(text));
    }

    const CommandSyntax& m_syntax;
    std::string_view m_rest;
    int m_lineNumber;
};

}  // namespace

// There are three outcomes: a command, an error, or neither for a line that is blank or only a
// comment.
ScriptParser::LineResult ScriptParser::ParseLine(std::string_view text, int lineNumber) {
    // The mark is not whitespace to IsSpace, so it would stick to the first word and make it an
    // unknown command.
    if (lineNumber == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The command word ends at the first space or '#', and only expect lines keep quoted '#'.
    std::string_view rest = WithoutComment(text, false);
    const std::string_view word = NextToken(rest);
    if (word.empty()) return {};
    const CommandSyntax* syntax = nullptr;
    // The match is exact and case-sensitive.
    for (const CommandSyntax& candidate : kCommands)
        if (candidate.word == word) syntax = &candidate;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    if (syntax == nullptr) return {std::nullopt, prefix + "unknown command " + Shown(word)};
    // The first cut ignored quotes and may have ended inside the value, as in `expect a == "x#y"`.
    // The remainder is therefore taken again from the full line, and the command word is dropped a
    // second time.
    if (syntax->shape == Shape::Expect) {
        rest = WithoutComment(text, true);
        NextToken(rest);
    }
    std::string error;
    std::optional<ScriptCommand> command = LineReader(*syntax, rest, lineNumber).Read(error);
    if (!command) return {std::nullopt, prefix + error};
    return {std::move(command), {}};
}

// An error discards the commands gathered so far, so a caller never gets part of a script.
ScriptParser::ScriptResult ScriptParser::ParseScript(std::string_view wholeText) {
    ScriptResult result;
    int lineNumber = 0;
    while (!wholeText.empty()) {
        const std::size_t end = wholeText.find('\n');
        const std::string_view line = wholeText.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0, nothing would be removed, and
        // the loop would not end on a last line without a newline.
        wholeText.remove_prefix(end == std::string_view::npos ? wholeText.size() : end + 1);
        // Numbering starts at 1, which the byte order mark check relies on, and blank lines count
        // too, so numbers match the text.
        LineResult parsed = ParseLine(line, ++lineNumber);
        if (!parsed.Ok()) return {{}, std::move(parsed.error)};
        if (parsed.command) result.commands.push_back(std::move(*parsed.command));
    }
    return result;
}

}  // namespace engine
