#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

/// Keeps its object when another scene is loaded.
class DontDestroy : public engine::Component {
public:
    void Awake() override { GetGameObject().SetPersistent(true); }
};

}  // namespace game
