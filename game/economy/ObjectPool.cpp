/*
 * Hands out switched-off objects again and makes a new one when none is free. Pointers and ids sit
 * in two vectors matched by index, so each change must be made to both. Destroyed entries are
 * dropped before the search, because asking a destroyed object for its state would read freed
 * memory.
 */
#include "game/economy/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <utility>

namespace game {

ObjectPool::ObjectPool(Template objectTemplate, int initialSize, engine::GameObject& parent)
    : m_template(std::move(objectTemplate)), m_parent(&parent), m_scene(&parent.GetScene()) {
    if (!m_template)
        engine::Log::Error("object pool under '" + parent.Name() + "': no template, plain objects");
    for (int i = 0; i < initialSize; ++i) CreateObject().SetActive(false);
}

engine::GameObject& ObjectPool::CreateObject() {
    engine::GameObject& made = m_template ? m_template(*m_parent) : m_scene->Create("Pooled", m_parent);
    if (made.GetTransform().Parent() != &m_parent->GetTransform())
        made.GetTransform().SetParent(&m_parent->GetTransform(), false);
    m_objects.push_back(&made);
    m_ids.push_back(made.Id());
    return made;
}

engine::GameObject& ObjectPool::GetObject() {
    DropDestroyed();
    // A reused object is returned still switched off; until the caller switches it on, the next
    // call can return the same one.
    for (engine::GameObject* object : m_objects)
        if (!object->ActiveSelf()) return *object;
    return CreateObject();
}

void ObjectPool::DropDestroyed() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        // By id: the pointer may already be gone when the object was removed at the end of a frame.
        if (!m_scene->FindById(m_ids[i])) continue;
        // Closes gaps in place and keeps the order: if the second of three is gone, the third
        // moves to index 1 and both vectors shrink to 2.
        m_objects[kept] = m_objects[i];
        m_ids[kept] = m_ids[i];
        ++kept;
    }
    m_objects.resize(kept);
    m_ids.resize(kept);
}

}  // namespace game
