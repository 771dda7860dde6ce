#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

/// Reusable copies of one object: a switched-off object is free. Getting an object when none is
/// free makes one more, so the pool only grows. The parent must outlive the pool; pooled objects
/// destroyed by someone else are dropped from it, never handed out.
class ObjectPool {
public:
    /// Makes one object under `parent`, placed as the template's own local placement says.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    /// Makes `initialSize` objects and switches each off.
    ObjectPool(Template objectTemplate, int initialSize, engine::GameObject& parent);

    /// A new object from the template, switched on, appended to the pool.
    engine::GameObject& CreateObject();
    /// The first switched-off object, or a new one.
    engine::GameObject& GetObject();

    const std::vector<engine::GameObject*>& InstantiatedObjects() const { return m_objects; }

private:
    void DropDestroyed();

    Template m_template;
    std::vector<engine::GameObject*> m_objects;  ///< every object made, in creation order
    std::vector<std::uint64_t> m_ids;            ///< their ids, to notice one destroyed meanwhile
    engine::GameObject* m_parent;
    engine::Scene* m_scene;
};

}  // namespace game
