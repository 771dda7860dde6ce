#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scene;

/// A named object of the scene with a transform, an active flag and components. Created and
/// destroyed only through its scene. Deactivating it disables its components (with `OnDisable`) and
/// stops their sequences, for its children too.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::uint64_t Id() const { return m_id; }
    Scene& GetScene() const { return *m_scene; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every parent too; kept up to date as activity and parents change, since the
    /// frame asks it of every component several times.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }
    /// Kept when the scene is replaced by another one.
    void SetPersistent(bool persistent) { m_persistent = persistent; }
    bool Persistent() const { return m_persistent; }

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <typename T>
    T* Get() const {
        for (const auto& component : m_components)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }

    template <typename T>
    T* GetInChildren() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    /// Recomputes the cached flag from the parent's, down the subtree where it changes.
    void RefreshActiveInHierarchy();

    Scene* m_scene;
    std::string m_name;
    std::uint64_t m_id;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_persistent = false;
};

template <typename T>
T* GameObject::GetInChildren() const {
    if (T* own = Get<T>()) return own;
    for (const Transform* child : m_transform.Children())
        if (T* found = child->GetGameObject().GetInChildren<T>()) return found;
    return nullptr;
}

}  // namespace engine
