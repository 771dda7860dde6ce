/*
 * Walks a table's text line by line after the header, passes each line that is not blank to the
 * reader and logs those it refuses.
 */
#include "game/rewards/TableLines.h"

#include "engine/core/Log.h"

namespace game {

void TableLines::Read(std::string_view text, const char* table, const Reader& read) {
    // start is the newline before the next line, so the header is skipped, and a text without a
    // newline has no data lines.
    std::size_t start = text.find('\n');
    for (int number = 2; start != std::string_view::npos; ++number) {
        const std::size_t end = text.find('\n', start + 1);
        const std::string_view line =
            text.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        // Blank lines still advance number, which keeps the logged line numbers true to the text.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const std::string problem = read(line);
        if (!problem.empty())
            engine::Log::Warning(std::string(table) + " line " + std::to_string(number) + " " + problem +
                                 "; the line is left out");
    }
}

}  // namespace game
