#pragma once

#include <string>

namespace engine {

/// The closed interval a configured number must lie in.
struct NumberRange {
    double min = 0.0;
    double max = 0.0;

    bool Contains(double value) const { return value >= min && value <= max; }
    /// "[min, max]" in the shortest form of each end.
    std::string Text() const;
    /// A number as a log line shows it: no trailing zeros, an exponent for the huge and the tiny.
    static std::string Shown(double value);
};

}  // namespace engine
