#pragma once

#include "game/run/SeaweedBoundsL.h"

namespace game {

/// Seaweed that hugs the right edge of the view.
class SeaweedBoundsR : public SeaweedBoundsL {
protected:
    void SetPosition() override;
};

}  // namespace game
