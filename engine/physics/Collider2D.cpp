/*
 * Ties a collider's life to the physics world. Awake registers it, enabling and Refresh only mark
 * it dirty for the world to rebuild later, and OnDisable drops its shapes at once. A null m_world
 * means unregistered, and world calls are then skipped.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

namespace engine {

// RemoveCollider clears m_world, so this does nothing after OnDestroy has run.
Collider2D::~Collider2D() {
    if (m_world) m_world->RemoveCollider(*this);
}

void Collider2D::Refresh() {
    m_dirty = true;
}

bool Collider2D::OverlapPoint(Vec2 world) {
    return m_world && m_world->Contains(*this, world);
}

void Collider2D::Awake() {
    m_world = GetScene().GetServices().physics;
    if (!m_world) {
        Log::Warning("Collider2D on '" + Name() +
                     "': the scene has no physics world; the collider is ignored");
        return;
    }
    m_id = m_world->AddCollider(*this);
    // Id 0 means the world refused the collider, so it counts as unregistered.
    if (m_id == 0) m_world = nullptr;
}

void Collider2D::OnEnable() {
    m_dirty = true;
}

void Collider2D::OnDisable() {
    if (m_world) m_world->DropShapes(*this);
}

void Collider2D::OnDestroy() {
    if (m_world) m_world->RemoveCollider(*this);
}

void Collider2D::LogRefusal(std::string_view kind, std::string_view reason) const {
    Log::Warning(std::string(kind) + " on '" + Name() + "': " + std::string(reason) + "; no shape made");
}

}  // namespace engine
