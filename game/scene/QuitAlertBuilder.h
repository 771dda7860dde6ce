#pragma once

#include "game/scene/InterfaceParts.h"

namespace game {

/// The alert that asks before the game quits (data/ui/quit_alert.json).
class QuitAlertBuilder {
public:
    static constexpr const char* kId = "AlertToQuitTheGame";

    static void Build(InterfaceParts& parts);
};

}  // namespace game
