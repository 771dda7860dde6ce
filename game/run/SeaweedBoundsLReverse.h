#pragma once

#include "game/run/SeaweedBoundsL.h"

namespace game {

/// Left-edge seaweed drawn mirrored; placed like the plain one.
class SeaweedBoundsLReverse : public SeaweedBoundsL {};

}  // namespace game
