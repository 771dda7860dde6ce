/*
 * Turns a range, or a single number, into short log text with at most nine significant digits.
 */
#include "engine/io/NumberRange.h"

#include <sstream>

namespace engine {

std::string NumberRange::Text() const {
    return "[" + Shown(min) + ", " + Shown(max) + "]";
}

std::string NumberRange::Shown(double value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

}  // namespace engine
