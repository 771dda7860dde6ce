#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawableList.h"

#include <functional>

namespace engine {

class GameObject;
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
    /// Where each element is cut off (a scroll view's mask, say); the layers above drawing know.
    using ClipSource = std::function<DrawList::Clip(const GameObject&)>;
    void SetClipSource(ClipSource source) { m_clipOf = std::move(source); }
    const DrawList& LastList() const { return m_list; }

private:
    Scene& m_scene;
    Renderer& m_renderer;
    DrawableList m_drawables;
    DrawList m_list;
    Color m_clear = Color::Black();
    ClipSource m_clipOf;
};

}  // namespace engine
