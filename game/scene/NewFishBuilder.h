#pragma once

#include "game/scene/InterfaceParts.h"

namespace game {

class CheckCatch;
class NewFishPopUpControl;

/// The new-species pop-up (data/ui/new_fish.json): the fish's picture, its name and description, and
/// the button that closes it.
class NewFishBuilder {
public:
    static NewFishPopUpControl& Build(InterfaceParts& parts, CheckCatch& hook);
};

}  // namespace game
