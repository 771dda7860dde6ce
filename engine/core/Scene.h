#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/sequence/SequenceRunner.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class SceneObserver;

/// The world of objects: creation, activation, deferred destruction, and the lifecycle passes that
/// the frame loop calls in the engine's order. Lists are walked by index over a snapshot of their
/// size, so objects and components created during a pass wait for the next pass, and destroyed ones
/// stay valid until the end of the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that components created now belong to; used by find-or-create singletons.
    static Scene* Current();
    void MakeCurrent();

    GameObject& Create(std::string name, GameObject* parent = nullptr);
    /// Marks the object and its children; they are removed at the end of the frame.
    void Destroy(GameObject& object);

    /// First object with this name (active or not, not being destroyed).
    GameObject* Find(std::string_view name) const;
    GameObject* FindById(std::uint64_t id) const;
    /// First component of type T on an active object, in creation order.
    template <typename T>
    T* FindComponent() const;

    /// Runs `Awake` (then `OnEnable`) for every active object created so far, in creation order.
    /// Components added after this get theirs at once.
    void Begin();
    bool Begun() const { return m_begun; }

    // The passes of a frame, in the order the frame loop calls them.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    /// Removes destroyed objects (OnDisable, OnDestroy, sequences stopped) until none is pending.
    void FlushDestroyed();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Destroys every object not marked persistent, at once (used when another scene is loaded).
    void UnloadNonPersistent();
    /// After the objects of a scene were unloaded: the next one is built and begun like a first, its
    /// frame and game time start at zero, and singletons destroyed with the old one may be made again.
    void StartAnew();
    /// Destroys every object at once, with the usual OnDisable and OnDestroy.
    void UnloadAll();

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Random& GetRandom() { return m_random; }
    SequenceRunner& Sequences() { return m_sequences; }
    Services& GetServices() { return m_services; }
    const Services& GetServices() const { return m_services; }

    /// The per-run state of a find-or-create singleton of one component type. A slot never outlives its
    /// instance: when the instance's object is removed, the slot reads null.
    struct SingletonSlot {
        Component* instance = nullptr;
        bool wasDestroyed = false;
    };
    SingletonSlot& Singleton(std::type_index type) { return m_singletons[type]; }
    /// The slot's instance, or null when there is none; never makes a slot.
    Component* SingletonInstance(std::type_index type) const;

    /// Observers are told of added and removed components and of hierarchy changes; each must be
    /// removed before it goes.
    void AddObserver(SceneObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(SceneObserver& observer);

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    const std::vector<Component*>& Components() const { return m_components; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    void Register(Component& component);
    /// An object was attached, detached or moved to another parent.
    void HierarchyChanged();
    void ForgetRemovedComponents(const std::vector<GameObject*>& doomed);
    void Activate(Component& component);
    void PropagateActivation(GameObject& object, bool active);
    void Deactivate(Component& component);
    template <typename Hook>
    void SendApplicationEvent(Hook hook);

    Time m_time;
    Random m_random;
    SequenceRunner m_sequences;
    Services m_services;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    std::vector<SceneObserver*> m_observers;
    std::vector<GameObject*> m_pendingDestroy;
    std::vector<GameObject*> m_destroying;
    std::vector<Component*> m_eventScratch;
    std::unordered_map<std::uint64_t, GameObject*> m_byId;
    std::unordered_map<std::type_index, SingletonSlot> m_singletons;
    std::uint64_t m_nextId = 1;
    bool m_begun = false;
};

template <typename T>
T* Scene::FindComponent() const {
    for (Component* component : m_components) {
        auto* match = dynamic_cast<T*>(component);
        if (match && component->GetGameObject().ActiveInHierarchy() &&
            !component->GetGameObject().IsDestroyed())
            return match;
    }
    return nullptr;
}

}  // namespace engine
