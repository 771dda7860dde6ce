#pragma once

#include "game/run/SeaweedBoundsR.h"

namespace game {

/// Right-edge seaweed drawn mirrored; placed like the plain one.
class SeaweedBoundsRReverse : public SeaweedBoundsR {};

}  // namespace game
