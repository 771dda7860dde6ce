/*
 * Owns the game objects and takes their components through one lifecycle. Create and Register add
 * them, Activate wakes them, and the Run passes call Start and the updates on those that are
 * active. Destroy merely marks and queues; FlushDestroyed later calls the closing hooks, clears
 * pointers held in other lists and frees the objects. Flags on each component record which hooks
 * have run, so that repeated activation brings no second Awake or Start.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObserver.h"

#include <algorithm>

namespace engine {
namespace {

Scene* g_current = nullptr;

}  // namespace

// m_time is declared before m_sequences in the class, so it is already constructed when passed
// here; that member order must stay.
Scene::Scene() : m_sequences(m_time) {
    m_objects.reserve(256);
    m_components.reserve(512);
}

Scene::~Scene() {
    // Sequence frames refer to their components: they go first.
    m_sequences.StopAll();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}
void Scene::MakeCurrent() {
    g_current = this;
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    const std::uint64_t id = m_nextId++;
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name), id));
    GameObject& object = *m_objects.back();
    m_byId.emplace(id, &object);
    if (parent) object.GetTransform().SetParent(&parent->GetTransform());
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (object.m_destroyed) return;
    object.m_destroyed = true;
    m_pendingDestroy.push_back(&object);
    // A parent marked here is queued ahead of the children it takes along, so its closing hooks
    // run before theirs. The hierarchy itself stays intact until FlushDestroyed.
    for (Transform* child : object.GetTransform().Children()) Destroy(child->GetGameObject());
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : m_objects)
        if (!object->m_destroyed && object->Name() == name) return object.get();
    return nullptr;
}

GameObject* Scene::FindById(std::uint64_t id) const {
    const auto found = m_byId.find(id);
    return found == m_byId.end() || found->second->m_destroyed ? nullptr : found->second;
}

void Scene::Begin() {
    if (m_begun) return;
    m_begun = true;
    // Objects created while this runs are covered too: their components are awoken as they attach.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        // Awake may create objects and make m_objects grow, but this reference holds: the vector
        // moves only the owning pointers, not the objects.
        GameObject& object = *m_objects[i];
        if (!object.ActiveInHierarchy()) continue;
        for (std::size_t c = 0; c < object.m_components.size(); ++c) Activate(*object.m_components[c]);
    }
}

void Scene::Register(Component& component) {
    m_components.push_back(&component);
    for (SceneObserver* observer : m_observers) observer->OnComponentAdded(component);
    if (m_begun && component.GetGameObject().ActiveInHierarchy()) Activate(component);
}

void Scene::HierarchyChanged() {
    for (SceneObserver* observer : m_observers) observer->OnHierarchyChanged();
}

void Scene::RemoveObserver(SceneObserver& observer) {
    std::erase(m_observers, &observer);
}

Component* Scene::SingletonInstance(std::type_index type) const {
    const auto found = m_singletons.find(type);
    return found == m_singletons.end() ? nullptr : found->second.instance;
}

// Must run while the doomed objects still exist: observers get a live component, and the singleton
// check reads the instance's object. Only the instance is cleared; the slot and its wasDestroyed
// flag stay until StartAnew.
void Scene::ForgetRemovedComponents(const std::vector<GameObject*>& doomed) {
    for (GameObject* object : doomed)
        for (auto& component : object->m_components)
            for (SceneObserver* observer : m_observers) observer->OnComponentRemoved(*component);
    for (auto& [type, slot] : m_singletons)
        if (slot.instance && slot.instance->GetGameObject().m_destroyed) slot.instance = nullptr;
}

void Scene::Activate(Component& component) {
    if (!component.m_awoken) {
        component.m_awoken = true;
        component.Awake();
    }
    // Awake may have disabled the component or its object, so the state is read after it. The flag
    // is set before the call, so that activation from inside OnEnable does not call it again.
    if (component.m_enabled && !component.m_onEnableCalled && component.GetGameObject().ActiveInHierarchy()) {
        component.m_onEnableCalled = true;
        component.OnEnable();
    }
}

void Scene::Deactivate(Component& component) {
    // OnDisable runs only to match an earlier OnEnable, while sequences are stopped in either
    // case.
    if (component.m_onEnableCalled) {
        component.m_onEnableCalled = false;
        component.OnDisable();
    }
    m_sequences.StopAllOf(component);
}

void Scene::PropagateActivation(GameObject& object, bool active) {
    if (!m_begun) return;
    for (std::size_t c = 0; c < object.m_components.size(); ++c) {
        Component& component = *object.m_components[c];
        if (active)
            Activate(component);
        else
            Deactivate(component);
    }
    // Children that are inactive themselves do not change state with their parent.
    const std::vector<Transform*> children = object.GetTransform().Children();
    // The walk uses a copy because hooks run below may re-parent objects and so change the real
    // child list.
    for (Transform* child : children)
        if (child->GetGameObject().m_activeSelf) PropagateActivation(child->GetGameObject(), active);
}

void Scene::RunFixedUpdate() {
    // Components added meanwhile go to the end: with a count of 3, a new one lands at index 3 and
    // is left out. The count holds only while nothing is erased from the list, so FlushDestroyed
    // must not run inside a pass.
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *m_components[i];
        if (component.m_started && component.IsActiveAndEnabled()) component.FixedUpdate();
    }
}

void Scene::RunStart() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *m_components[i];
        // A component that is disabled when its turn comes is not marked, and gets its Start in
        // the first later pass that finds it active.
        if (component.m_awoken && !component.m_started && component.IsActiveAndEnabled()) {
            component.m_started = true;
            component.Start();
        }
    }
}

void Scene::RunUpdate() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *m_components[i];
        if (component.m_started && component.IsActiveAndEnabled()) component.Update();
    }
}

void Scene::RunLateUpdate() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *m_components[i];
        if (component.m_started && component.IsActiveAndEnabled()) component.LateUpdate();
    }
}

void Scene::FlushDestroyed() {
    while (!m_pendingDestroy.empty()) {
        // The two lists trade places and keep their capacity: destroying allocates nothing once warm.
        std::vector<GameObject*>& doomed = m_destroying;
        doomed.clear();
        doomed.swap(m_pendingDestroy);
        for (GameObject* object : doomed) {
            const bool active = object->ActiveInHierarchy();
            for (auto& component : object->m_components) {
                if (active) Deactivate(*component);
                // Deactivate has done this for active objects; inactive ones still need it, since
                // a sequence must not outlive its component.
                m_sequences.StopAllOf(*component);
                if (component->m_awoken) component->OnDestroy();
            }
        }
        for (GameObject* object : doomed) {
            // A parent that survives must drop its pointer to this child before the child is
            // freed.
            object->GetTransform().SetParent(nullptr);
            m_byId.erase(object->Id());
        }
        auto isDoomed = [](const Component* component) { return component->GetGameObject().m_destroyed; };
        // The test reads each component's object, so this has to come before m_objects lets the
        // objects go.
        m_components.erase(std::remove_if(m_components.begin(), m_components.end(), isDoomed),
                           m_components.end());
        ForgetRemovedComponents(doomed);
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [](const std::unique_ptr<GameObject>& o) { return o->m_destroyed; }),
                        m_objects.end());
    }
}

template <typename Hook>
void Scene::SendApplicationEvent(Hook hook) {
    m_eventScratch.clear();
    for (Component* component : m_components)
        if (component->m_awoken && component->GetGameObject().ActiveInHierarchy())
            m_eventScratch.push_back(component);
    // Stable, so equal orders keep registration order: orders 0, -1, 0 are called as second,
    // first, third.
    std::stable_sort(m_eventScratch.begin(), m_eventScratch.end(),
                     [](const Component* a, const Component* b) {
                         return a->ApplicationEventOrder() < b->ApplicationEventOrder();
                     });
    // A copy: a receiver may raise another application event (quitting from a pause handler).
    const std::vector<Component*> receivers = m_eventScratch;
    // An earlier receiver may have deactivated this one's object, so it is checked again.
    for (Component* component : receivers)
        if (component->GetGameObject().ActiveInHierarchy()) hook(*component);
}

void Scene::SendApplicationPause(bool paused) {
    SendApplicationEvent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    SendApplicationEvent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
    SendApplicationEvent([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::UnloadAll() {
    for (const auto& object : m_objects)
        if (!object->GetTransform().Parent()) Destroy(*object);
    FlushDestroyed();
}

// Objects that persist keep their awoken and started flags, so the next Begin does not awake them
// twice. m_nextId is not reset, which keeps ids from the old scene from matching new objects.
void Scene::StartAnew() {
    m_begun = false;
    m_time.StartAnew();
    std::erase_if(m_singletons, [](const auto& slot) { return slot.second.instance == nullptr; });
}

void Scene::UnloadNonPersistent() {
    // Persistence is a property of root objects, which carry their children along.
    for (const auto& object : m_objects)
        if (!object->GetTransform().Parent() && !object->Persistent()) Destroy(*object);
    FlushDestroyed();
}

}  // namespace engine
