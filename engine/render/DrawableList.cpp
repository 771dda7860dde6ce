/*
 * Keeps a map of the drawing components current through scene notifications and orders it only on
 * demand. A notification at most clears a flag; the next Entries() call then walks the transform
 * tree and refills the buffer.
 */
#include "engine/render/DrawableList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"

namespace engine {

DrawableList::DrawableList(Scene& scene) : m_scene(scene) {
    // A list made after the scene was filled (the first screenshot of a headless run) starts from what
    // is there.
    for (Component* component : scene.Components()) OnComponentAdded(*component);
    scene.AddObserver(*this);
}

DrawableList::~DrawableList() {
    m_scene.RemoveObserver(*this);
}

void DrawableList::OnComponentAdded(Component& component) {
    if (const auto* drawable = dynamic_cast<const Drawable*>(&component)) {
        m_drawables.emplace(&component, drawable);
        m_valid = false;
    }
}

void DrawableList::OnComponentRemoved(Component& component) {
    // Removing a component that does not draw erases nothing, so the order stays valid.
    if (m_drawables.erase(&component) > 0) m_valid = false;
}

const std::vector<DrawableList::Entry>& DrawableList::Entries() const {
    if (!m_valid) {
        m_entries.clear();
        // Starting only from parentless objects lists each object once; Collect() reaches the
        // children.
        for (const auto& object : m_scene.Objects())
            if (!object->GetTransform().Parent()) Collect(*object);
        m_valid = true;
    }
    return m_entries;
}

void DrawableList::Collect(const GameObject& object) const {
    for (const auto& component : object.Components())
        if (const auto found = m_drawables.find(component.get()); found != m_drawables.end())
            m_entries.push_back({found->first, found->second});
    // Depth first: roots A and B, with C under A, give A, C, B.
    for (const Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject());
}

}  // namespace engine
