#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer;
class Scene;

/// Collects the scene's drawables into one reused draw list and hands it to the renderer on the
/// frames that are drawn. Also usable on demand (screenshots in headless runs).
class SceneRenderer : public FrameSystem {
public:
    SceneRenderer(Scene& scene, Renderer& renderer);

    void OnRender() override { RenderNow(); }
    void RenderNow();
    void SetClearColor(Color color) { m_clear = color; }
    const DrawList& LastList() const { return m_list; }

private:
    Scene& m_scene;
    Renderer& m_renderer;
    DrawList m_list;
    Color m_clear = Color::Black();
};

}  // namespace engine
