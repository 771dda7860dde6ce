#include "engine/physics/BodyLink.h"

#include "engine/core/Transform.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

void BodyLink::Create(b2World& world, Transform& transform, RigidbodyType2D type, bool enabled) {
    Destroy();
    m_transform = &transform;
    b2BodyDef def;
    def.type = ToBox2D(type);
    const Vec2 position = transform.Position();
    def.position.Set(position.x, position.y);
    def.angle = transform.Rotation() * kRadiansPerDegree;
    // The world decides each step whether the body may sleep.
    def.allowSleep = false;
    def.enabled = enabled;
    m_body = world.CreateBody(&def);
    Remember();
}

void BodyLink::Destroy() {
    if (!m_body) return;
    m_body->GetWorld()->DestroyBody(m_body);
    m_body = nullptr;
}

void BodyLink::SetType(RigidbodyType2D type) {
    if (m_body) m_body->SetType(ToBox2D(type));
}

bool BodyLink::PushTransform() {
    if (!m_body) return false;
    const Vec2 position = m_transform->Position();
    const float rotation = m_transform->Rotation();
    if (position == m_transformPosition && rotation == m_transformRotation) return false;
    m_body->SetTransform(b2Vec2(position.x, position.y), rotation * kRadiansPerDegree);
    Remember();
    return true;
}

void BodyLink::PullTransform() {
    if (!m_body) return;
    const b2Vec2 position = m_body->GetPosition();
    const float angle = m_body->GetAngle();
    if (position.x != m_bodyPosition.x || position.y != m_bodyPosition.y)
        m_transform->SetPosition({position.x, position.y});
    if (angle != m_bodyAngle) m_transform->SetRotation(angle / kRadiansPerDegree);
    Remember();
}

void BodyLink::Remember() {
    // The transform is read back rather than assumed: under a parent the local round trip may round,
    // and comparing with what was written would then see a move that game code never made.
    m_transformPosition = m_transform->Position();
    m_transformRotation = m_transform->Rotation();
    const b2Vec2 position = m_body->GetPosition();
    m_bodyPosition = {position.x, position.y};
    m_bodyAngle = m_body->GetAngle();
}

}  // namespace engine
