#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : m_scene(&scene), m_name(std::move(name)), m_id(id), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->Parent())
        if (!t->GetGameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    if (ActiveInHierarchy() != wasActive) m_scene->PropagateActivation(*this, !wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    m_scene->Register(attached);
}

}  // namespace engine
