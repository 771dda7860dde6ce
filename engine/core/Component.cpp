/*
 * Reaches the transform, scene and sequences through the owning game object, and keeps OnEnable
 * and OnDisable calls paired. The owner is null until GameObject::Attach sets it, so a component's
 * constructor must not use these accessors.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return m_gameObject->GetScene();
}
const std::string& Component::Name() const {
    return m_gameObject->Name();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Scene& scene = GetScene();
    // Before the scene has begun, before Awake or on an inactive object, only the flag changes and
    // no hook runs here.
    if (!scene.Begun() || !m_awoken || !m_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        m_onEnableCalled = true;
        OnEnable();
    } else if (m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return GetScene().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    GetScene().Sequences().Stop(handle);
}
void Component::StopAllSequences() {
    GetScene().Sequences().StopAllOf(*this);
}

}  // namespace engine
