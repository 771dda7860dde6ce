#pragma once

#include "engine/core/Component.h"

namespace game {

/// Frame pacing: applies the configured vertical synchronisation and target frame rate at start.
class ProjectSettings : public engine::Component {
public:
    int vSyncCount = 1;
    int targetFrameRate = 60;

    void Start() override;
};

}  // namespace game
