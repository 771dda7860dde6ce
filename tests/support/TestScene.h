#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

#include <string>
#include <vector>

namespace tests {

/// A scene with a frame loop at a fixed 60 fps, for driving engine rules frame by frame.
class TestScene {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestScene() : loop(scene, &input) { scene.GetServices().input = &input; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame(kFrame, false);
    }

    engine::Scene scene;
    engine::Input input;
    engine::FrameLoop loop;
};

/// A shared journal of hook calls: "name.Hook".
using Journal = std::vector<std::string>;

}  // namespace tests
