#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawableList.h"

namespace engine {

class Renderer;
class Scene;

/// Keeps its own list of the scene's drawables, in hierarchy order, collects them into one reused draw
/// list and hands it to the renderer on the frames that are drawn. Also usable on demand (screenshots in
/// headless runs).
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
    DrawableList m_drawables;
    DrawList m_list;
    Color m_clear = Color::Black();
};

}  // namespace engine
