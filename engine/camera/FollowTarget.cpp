/*
 * Remembers its target by object id and eases its own object towards it in LateUpdate, carrying
 * the spring's velocity between frames.
 */
#include "engine/camera/FollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void FollowTarget::SetTarget(const Transform* target) {
    m_targetId = target ? target->GetGameObject().Id() : 0;
    // Speed gathered towards the previous target must not leak into the new follow.
    m_velocity = {};
}

void FollowTarget::LateUpdate() {
    const GameObject* target = m_targetId != 0 ? GetScene().FindById(m_targetId) : nullptr;
    if (!target) return;
    Transform& own = GetTransform();
    const Vec2 current = own.Position();
    Vec2 goal = target->GetTransform().Position() + offset;
    // An axis switched off aims at its current value.
    if (!followX) goal.x = current.x;
    if (!followY) goal.y = current.y;
    own.SetPosition(DampedFollow::SmoothDamp(current, goal, m_velocity, smoothTime, maxSpeed,
                                             GetScene().GetTime().DeltaTime()));
}

}  // namespace engine
