#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : m_scene(&scene), m_name(std::move(name)), m_id(id), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    // The whole subtree is up to date before any OnEnable or OnDisable runs and looks at it.
    RefreshActiveInHierarchy();
    if (m_activeInHierarchy != wasActive) m_scene->PropagateActivation(*this, !wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    const bool active = m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;  // then nothing below changes either
    m_activeInHierarchy = active;
    for (Transform* child : m_transform.Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    m_scene->Register(attached);
}

}  // namespace engine
