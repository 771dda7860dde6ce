/*
 * Puts the sprite at the positive distance computed by the base class.
 */
#include "game/run/SeaweedBoundsR.h"

#include "engine/core/Transform.h"

namespace game {

void SeaweedBoundsR::SetPosition() {
    ts->SetPosition({boundsScreen, ts->Position().y});
}

}  // namespace game
