/*
 * Builds one frame on demand: it empties the draw list, lets each active drawable add its items in
 * list order, then passes the list to the renderer.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace engine {

SceneRenderer::SceneRenderer(Scene& scene, Renderer& renderer)
    : m_scene(scene), m_renderer(renderer), m_drawables(scene) {
    m_list.Reserve(1024, 256);
}

void SceneRenderer::RenderNow() {
    m_list.Clear();
    const Camera* camera = Camera::Main(m_scene);
    for (const DrawableList::Entry& entry : m_drawables.Entries())
        if (entry.component->IsActiveAndEnabled()) {
            // Set anew for each element, so none inherits the clip of the one before.
            m_list.SetClip(m_clipOf ? m_clipOf(entry.component->GetGameObject()) : DrawList::Clip{});
            entry.drawable->Draw(m_list, camera);
        }
    m_renderer.Render(m_list, m_clear);
}

}  // namespace engine
