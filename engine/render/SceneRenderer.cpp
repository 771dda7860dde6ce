#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask.h"

namespace engine {

SceneRenderer::SceneRenderer(Scene& scene, Renderer& renderer) : m_scene(scene), m_renderer(renderer) {
    m_list.Reserve(1024, 256);
}

void SceneRenderer::RenderNow() {
    m_list.Clear();
    const Camera* camera = m_scene.MainCamera();
    for (const Scene::DrawableEntry& entry : m_scene.Drawables())
        if (entry.component->IsActiveAndEnabled()) {
            m_list.SetClip(RectMask::ClipOf(entry.component->GetGameObject()));
            entry.drawable->Draw(m_list, camera);
        }
    m_renderer.Render(m_list, m_clear);
}

}  // namespace engine
