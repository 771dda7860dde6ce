/*
 * Turns the text of the daily reward table into checked rows and picks the row for a given depth.
 * Parse hands the text to TableLines::Read and, for each data line, splits the cells, converts
 * them and compares the depth with the last row kept. ChooseRow relies on the strictly rising
 * depths this check leaves behind. No state is held between calls.
 */
#include "game/rewards/DailyRewardTable.h"

#include "game/rewards/TableLines.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace game {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The number
// must use up the whole text: "12x" gives no value, and neither does an empty cell or "inf".
std::optional<double> ReadNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The depth is written as the device writes numbers: its decimal separator, never a point beside it.
std::optional<double> ReadDepth(const std::string& cell, char decimalSeparator) {
    std::string text = Replaced(cell, '"', ' ');
    // With ',' as the separator a quoted "12,5" reads as 12.5, while a depth written with a point
    // is refused rather than read in the wrong notation.
    if (decimalSeparator != '.') {
        if (text.find('.') != std::string::npos) return std::nullopt;
        text = Replaced(text, decimalSeparator, '.');
    }
    return ReadNumber(text);
}

// Rewards are invariant numbers; a comma in a quoted cell is the decimal point.
std::optional<double> ReadReward(const std::string& cell) {
    return ReadNumber(Replaced(Replaced(cell, ',', '.'), '"', ' '));
}

std::string Shown(std::string_view cell) {
    return std::string(Trimmed(cell).substr(0, 40));
}

/// The row of one data line, or why it is none.
std::optional<CurrentDepthWithBonus> ReadRow(const std::vector<std::string>& cells, char decimalSeparator,
                                             std::string& problem) {
    if (cells.size() < 8) {
        problem = "has " + std::to_string(cells.size()) + " cells, 8 are needed";
        return std::nullopt;
    }
    CurrentDepthWithBonus row;
    const std::optional<double> depth = ReadDepth(cells[0], decimalSeparator);
    if (!depth || *depth < 0.0 || *depth > DailyRewardTable::kMaxDepth) {
        problem = "depth '" + Shown(cells[0]) + "' is not a number from 0 to 1000000";
        return std::nullopt;
    }
    row.Depth = static_cast<float>(*depth);
    // Cell 0 is the depth, so the cell index doubles as the day number in the message. Rewards()
    // gives pointers into row, and writing through them fills it.
    std::size_t cell = 1;
    for (double* reward : row.Rewards()) {
        const std::optional<double> value = ReadReward(cells[cell]);
        if (!value || *value < 0.0 || *value > DailyRewardTable::kMaxReward) {
            problem = "reward '" + Shown(cells[cell]) + "' of day " + std::to_string(cell) +
                      " is not a number from 0 to 1e15";
            return std::nullopt;
        }
        *reward = *value;
        ++cell;
    }
    return row;
}

}  // namespace

std::vector<std::string> DailyRewardTable::SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::string piece;
    const auto flush = [&cells](std::string& text) {
        // An empty piece is not a zero: 5,,7 gives two cells, and the later values move one place
        // left.
        if (!text.empty()) cells.push_back(std::move(text));
        text.clear();
    };
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        const std::size_t closing = c == '"' ? line.find('"', at + 1) : std::string_view::npos;
        if (c == ',') {
            flush(piece);
        } else if (closing != std::string_view::npos) {
            // A quoted run, quotes included, stands alone between what comes before and after it.
            flush(piece);
            std::string quoted(line.substr(at, closing - at + 1));
            flush(quoted);
            at = closing;
        } else {
            piece += c;
        }
    }
    flush(piece);
    return cells;
}

std::vector<CurrentDepthWithBonus> DailyRewardTable::Parse(std::string_view text, char decimalSeparator) {
    std::vector<CurrentDepthWithBonus> rows;
    TableLines::Read(text, kName, [&rows, decimalSeparator](std::string_view line) {
        std::string problem;
        const std::optional<CurrentDepthWithBonus> row = ReadRow(SplitCells(line), decimalSeparator, problem);
        // The comparison is with the last row kept, so a refused line does not affect the next
        // one. Equal depths are refused too. ReadRow sets a problem whenever it returns no row, so
        // an empty problem means row holds a value.
        if (row && !rows.empty() && !(row->Depth > rows.back().Depth))
            problem = "depth " + std::to_string(row->Depth) + " is not deeper than the row before";
        if (problem.empty()) rows.push_back(*row);
        return problem;
    });
    return rows;
}

// With rows at 10, 20 and 40, depth 15 meets 20 as the first deeper row; the midpoint is 15, so
// row 0 is taken, while 16 takes row 1. Depth 5 gives row 0 and depth 50 gives row 2.
int DailyRewardTable::ChooseRow(const std::vector<CurrentDepthWithBonus>& rows, float depth) {
    if (rows.empty()) return -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!(rows[i].Depth > depth)) continue;
        if (i == 0) return 0;
        const float midpoint = (rows[i - 1].Depth + rows[i].Depth) * 0.5f;
        return static_cast<int>(depth > midpoint ? i : i - 1);
    }
    return static_cast<int>(rows.size()) - 1;
}

}  // namespace game
