#pragma once

namespace engine {

class Component;

/// Told of changes to what a scene holds, so that modules above the core can keep lists of their own
/// kinds of component (the renderer its drawables) without the scene knowing those kinds. Calls come
/// on the main thread, from inside the scene's own operations: an observer must not change the scene.
class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    /// A component was added to an object (before its `Awake`).
    virtual void OnComponentAdded(Component& component) = 0;
    /// A component of a destroyed object is about to be freed.
    virtual void OnComponentRemoved(Component& component) = 0;
    /// An object was attached, detached or moved to another parent.
    virtual void OnHierarchyChanged() = 0;

protected:
    SceneObserver() = default;
    SceneObserver(const SceneObserver&) = default;
    SceneObserver& operator=(const SceneObserver&) = default;
};

}  // namespace engine
