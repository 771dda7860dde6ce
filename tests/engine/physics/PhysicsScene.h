#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestScene.h"

#include <string>

namespace tests {

/// A begun TestScene with a physics world wired as the game wires it, stepping once per frame.
class PhysicsScene : public TestScene {
public:
    static constexpr float kStep = static_cast<float>(kFrame);

    PhysicsScene() : world(scene) {
        scene.GetServices().physics = &world;
        loop.AddSystem(world);
        scene.GetTime().SetFixedDeltaTime(kStep);
        scene.Begin();
        Frames(1);  // the first frame has no duration, hence no step
    }

    engine::GameObject& Create(std::string name, engine::Vec2 position,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene.Create(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    engine::PhysicsWorld world;
};

}  // namespace tests
