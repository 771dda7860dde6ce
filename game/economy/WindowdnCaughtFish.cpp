#include "game/economy/WindowdnCaughtFish.h"

namespace game {

WindowdnCaughtFish::WindowdnCaughtFish() {
    // The dialog and the fisherman address the window by this id; a scene may still set another.
    id = kId;
}

}  // namespace game
