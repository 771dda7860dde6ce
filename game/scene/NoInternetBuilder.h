#pragma once

#include "game/scene/InterfaceParts.h"

namespace game {

/// The window that says no video can be had without a connection (data/ui/no_internet.json).
class NoInternetBuilder {
public:
    static void Build(InterfaceParts& parts);
};

}  // namespace game
