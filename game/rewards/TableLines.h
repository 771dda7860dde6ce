#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The data lines of a comma-separated reward table: every line after the header that is not blank
/// goes to `read`, which answers why it is no sound line (empty when it is); such a line is logged
/// with the table's name and its line number, counted from 1.
class TableLines {
public:
    using Reader = std::function<std::string(std::string_view line)>;
    static void Read(std::string_view text, const char* table, const Reader& read);
};

}  // namespace game
