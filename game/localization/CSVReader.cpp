#include "game/localization/CSVReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace game {
namespace {

constexpr char kQuote = '\'';
constexpr char kSeparator = ',';
constexpr char kCellQuote = '"';
// Far above any real table (a few hundred keys in a few columns), far below a harmful allocation.
constexpr std::size_t kMaxGridCells = 1'000'000;

bool EndsCell(char c) {
    return c == kSeparator || c == '\r' || c == '\n';
}

// The localization tables were written for the pattern
// (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?) and its successive matches. Inside the
// quotes it reads "tokens" (any character but a quote, or a doubled quote) greedily and then needs a
// closing quote; when the line ends first, it gives tokens back one by one until a quote follows, which
// happens only where a given-back token was a doubled quote. At least one token must remain. This
// returns the index of the closing quote of the cell opened at `open`, or npos when there is none.
std::size_t ClosingQuote(std::string_view line, std::size_t open) {
    std::size_t tokens = 0;
    std::size_t lastInnerPair = std::string_view::npos;
    std::size_t pos = open + 1;
    while (pos < line.size()) {
        if (line[pos] != kCellQuote) {
            ++pos;
        } else if (pos + 1 < line.size() && line[pos + 1] == kCellQuote) {
            if (tokens > 0) lastInnerPair = pos;
            pos += 2;
        } else {
            return tokens > 0 ? pos : std::string_view::npos;
        }
        ++tokens;
    }
    return lastInnerPair;
}

std::string ReduceDoubledQuotes(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        text.push_back(cell[i]);
        if (cell[i] == kCellQuote && i + 1 < cell.size() && cell[i + 1] == kCellQuote) ++i;
    }
    return text;
}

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

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (EndsCell(line[pos])) {
            // An empty cell; it swallows a comma, while a line end is matched empty and stepped over.
            cells.emplace_back();
            ++pos;
            continue;
        }
        std::size_t end = std::string_view::npos;
        if (line[pos] == kCellQuote) end = ClosingQuote(line, pos);
        if (end != std::string_view::npos) {
            cells.emplace_back(line.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            // A quote that opens no complete cell is plain text, like any other character.
            end = pos;
            while (end < line.size() && !EndsCell(line[end])) ++end;
            cells.emplace_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (pos < line.size() && line[pos] == kSeparator) ++pos;
    }
    return cells;
}

std::vector<std::vector<std::string>> CSVReader::SplitCsvGrid(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    std::size_t width = 0;
    const std::size_t height = lines.size() + 1;
    // Refused as soon as the grid it would need is too large, before the cells pile up.
    const auto tooLarge = [&] { return width != 0 && height > kMaxGridCells / width; };
    for (const std::string_view line : lines) {
        rows.push_back(SplitCsvLine(line));
        width = std::max(width, rows.back().size());
        if (tooLarge()) break;
    }
    if (tooLarge()) {
        engine::Log::Error("CSV table of at least " + std::to_string(width) + " columns and " +
                           std::to_string(lines.size()) + " lines refused: too large");
        return {};
    }
    std::vector<std::vector<std::string>> grid(width, std::vector<std::string>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) grid[x][y] = ReduceDoubledQuotes(rows[y][x]);
    return grid;
}

}  // namespace game
