#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace soundgen {

/// A sine by table lookup with linear interpolation (error below -120 dB), so that additive voices
/// with dozens of partials render in a moment even in sanitizer builds.
class SineTable {
public:
    /// sin(2 pi cycles); any real number of cycles.
    static float Sin(double cycles) {
        static const Table table;
        const double wrapped = cycles - std::floor(cycles);
        const double position = wrapped * kSize;
        const auto index = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        return table.values[index] + (table.values[index + 1] - table.values[index]) * fraction;
    }

private:
    static constexpr std::size_t kSize = 4096;
    struct Table {
        Table() {
            for (std::size_t i = 0; i <= kSize; ++i)
                values[i] =
                    static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize));
        }
        std::array<float, kSize + 1> values{};
    };
};

}  // namespace soundgen
