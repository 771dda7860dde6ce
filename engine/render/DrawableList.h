#pragma once

#include "engine/core/SceneObserver.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Drawable;
class GameObject;
class Scene;

/// The components of a scene that draw, in hierarchy order, which is the order their items are
/// submitted: an object before its children, children in the order they were attached, root objects in
/// creation order, the components of one object in the order they were added. So among items of one
/// layer a child draws over its parent, and everything under an object over everything under its
/// earlier siblings, whatever kind of drawable each one is. Each component is asked once, when it is
/// added, whether it draws; the order is rebuilt only after the hierarchy or the set of drawables
/// changed.
class DrawableList final : public SceneObserver {
public:
    explicit DrawableList(Scene& scene);
    ~DrawableList() override;
    DrawableList(const DrawableList&) = delete;
    DrawableList& operator=(const DrawableList&) = delete;

    struct Entry {
        const Component* component;
        const Drawable* drawable;
    };
    const std::vector<Entry>& Entries() const;

    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;
    void OnHierarchyChanged() override { m_valid = false; }

private:
    void Collect(const GameObject& object) const;

    Scene& m_scene;
    std::unordered_map<const Component*, const Drawable*> m_drawables;
    // The buffer is kept between rebuilds.
    mutable std::vector<Entry> m_entries;
    mutable bool m_valid = false;
};

}  // namespace engine
