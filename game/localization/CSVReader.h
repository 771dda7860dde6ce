#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Splits the game's comma-separated text tables (fish pools now, the localization tables later) and
/// parses their numbers with the invariant culture. Lines end at each line feed only, so a carriage
/// return stays at the end of a line's last field; a comma separates fields only when an even number
/// of single quotes follows it on the line, so text in single quotes may hold commas. Quotes are kept.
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
};

}  // namespace game
