#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <typeindex>

namespace game {

/// Find-or-create single instance of a long-lived component T (which derives from MonoSingleton<T>
/// and names itself in `T::kTypeName`). The instance and the destroyed flag live in the current
/// scene, so each run of the game (and each test) starts without one. Once the instance has been
/// destroyed it is never re-created in the same run: the getter returns null.
template <typename T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        engine::Scene::SingletonSlot& slot = scene->Singleton(typeid(T));
        if (slot.wasDestroyed) return nullptr;
        if (!slot.instance) {
            T* found = scene->FindComponent<T>();
            if (!found) {
                engine::GameObject& object = scene->Create(T::kTypeName);
                object.SetPersistent(true);
                found = &object.Add<T>();
            }
            slot.instance = found;
        }
        return static_cast<T*>(slot.instance);
    }

    /// The instance if there is one already; never creates it (for observers such as state dumps).
    static T* Existing() {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene || scene->Singleton(typeid(T)).wasDestroyed) return nullptr;
        engine::Scene::SingletonSlot& slot = scene->Singleton(typeid(T));
        return slot.instance ? static_cast<T*>(slot.instance) : scene->FindComponent<T>();
    }

    static bool WasDestroyed() {
        engine::Scene* scene = engine::Scene::Current();
        return scene && scene->Singleton(typeid(T)).wasDestroyed;
    }

    void OnDestroy() override {
        engine::Scene::SingletonSlot& slot = GetScene().Singleton(typeid(T));
        if (slot.instance) GetScene().Destroy(slot.instance->GetGameObject());
        slot.instance = nullptr;
        slot.wasDestroyed = true;
    }
};

}  // namespace game
