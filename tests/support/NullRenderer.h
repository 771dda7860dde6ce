#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <string_view>

namespace tests {

/// A renderer that draws nothing, for tests that look at the draw list.
class NullRenderer final : public engine::Renderer {
public:
    void Render(const engine::DrawList& /*list*/, engine::Color /*clear*/) override {}
    bool SaveScreenshot(const std::string& /*pngPath*/) override { return false; }
    engine::Vec2 TextSize(std::string_view /*text*/, float /*fontSize*/, bool /*bold*/) override {
        return {};
    }
    int TargetWidth() const override { return 1080; }
    int TargetHeight() const override { return 1920; }
};

}  // namespace tests
