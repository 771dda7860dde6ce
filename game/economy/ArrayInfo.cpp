/*
 * Looks up the level at `State`; an index outside the table gives a shared zero level.
 */
#include "game/economy/ArrayInfo.h"

namespace game {

const ArrayInfo::Info& ArrayInfo::Current() const {
    static const Info kNone;
    if (State < 0 || static_cast<std::size_t>(State) >= CurrInfo.size()) return kNone;
    return CurrInfo[static_cast<std::size_t>(State)];
}

}  // namespace game
