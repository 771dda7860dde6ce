#include "game/localization/CSVReader.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace game {
namespace {

constexpr char kQuote = '\'';
constexpr char kSeparator = ',';

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// from_chars refuses a leading '+', which the tables' authoring tools may write.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> CSVReader::SplitLine(std::string_view line) {
    // The tables were written for the pattern ",(?=(?:[^']*'[^']*')*[^']*$)": the lookahead holds
    // exactly when the rest of the line has an even number of quotes. Walking from the end with a
    // running count gives the same split in one pass, without a regex engine's backtracking.
    std::vector<std::size_t> separators;
    std::size_t quotesAfter = 0;
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == kQuote)
            ++quotesAfter;
        else if (line[i] == kSeparator && quotesAfter % 2 == 0)
            separators.push_back(i);
    }
    std::vector<std::string> fields;
    fields.reserve(separators.size() + 1);
    std::size_t start = 0;
    for (auto it = separators.rbegin(); it != separators.rend(); ++it) {
        fields.emplace_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

std::optional<int> CSVReader::ParseInt(std::string_view field) {
    const std::string_view text = WithoutPlus(TrimBlanks(field));
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> CSVReader::ParseDouble(std::string_view field) {
    const std::string_view text = WithoutPlus(TrimBlanks(field));
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string CSVReader::RemoveQuotes(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (const char c : field)
        if (c != kQuote) text.push_back(c);
    return text;
}

}  // namespace game
