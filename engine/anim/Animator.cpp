#include "engine/anim/Animator.h"

#include "engine/anim/Animated.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Animator::Animator(Scene& scene) : m_scene(scene) {
    for (Component* component : scene.Components()) OnComponentAdded(*component);
    scene.AddObserver(*this);
}

Animator::~Animator() {
    m_scene.RemoveObserver(*this);
}

void Animator::OnComponentAdded(Component& component) {
    if (auto* animated = dynamic_cast<Animated*>(&component)) m_entries.push_back({&component, animated});
}

void Animator::OnComponentRemoved(Component& component) {
    std::erase_if(m_entries, [&component](const Entry& entry) { return entry.component == &component; });
}

void Animator::Step() {
    // By index over the size at the start: listeners may add components, which wait for the next frame,
    // or unload objects at once, which shortens the list.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        const Entry entry = m_entries[i];
        if (entry.component->Started() && entry.component->IsActiveAndEnabled()) entry.animated->Advance();
    }
}

}  // namespace engine
