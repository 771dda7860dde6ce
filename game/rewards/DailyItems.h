#pragma once

#include <cstdint>

namespace game {

/// The day of a daily-gift button, counted from 1.
enum class DailyItems : std::int32_t {
    OneDay = 1,
    TwoDay = 2,
    ThreeDay = 3,
    FourDay = 4,
    FiveDay = 5,
    SixDay = 6,
    SevenDay = 7,
};

}  // namespace game
