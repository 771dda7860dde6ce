#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Splits the game's comma-separated text tables and parses their numbers with the invariant culture.
/// Lines end at each line feed only. The authoring tables (`SplitLine`) separate at a comma followed by
/// an even number of single quotes and keep the quotes; the localization tables (`SplitCsvLine`,
/// `SplitCsvGrid`) use double-quoted cells with doubled quotes inside.
class CSVReader {
public:
    /// The lines of a text, split at every line feed; a final line feed gives an empty last line.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    /// The fields of one line; a line without a separating comma is one field (possibly empty).
    static std::vector<std::string> SplitLine(std::string_view line);

    /// A decimal integer (optional sign, surrounding blanks allowed); nothing when it does not parse
    /// or does not fit.
    static std::optional<int> ParseInt(std::string_view field);
    /// A finite decimal number with a point as separator (exponent allowed, surrounding blanks
    /// allowed); nothing otherwise.
    static std::optional<double> ParseDouble(std::string_view field);
    /// The text without any single-quote character.
    static std::string RemoveQuotes(std::string_view field);

    /// The cells of one localization line, in order: an empty cell before a comma, carriage return or
    /// line feed; a double-quoted cell without its quotes (doubled quotes left doubled); or a run of
    /// characters other than those three. Each may be followed by one comma. So ",," holds an empty
    /// cell, a trailing comma adds none, a final carriage return adds an empty one, "" gives none.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    /// The cells of a whole table as grid[column][line]: as many columns as the widest line has cells,
    /// one line more than the text has (the last one empty), doubled quotes reduced to one, absent
    /// cells empty. A table too large to hold is logged and gives an empty grid.
    static std::vector<std::vector<std::string>> SplitCsvGrid(std::string_view text);
};

}  // namespace game
