#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TouchWaker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
/// Half the side of the box around a tapped point; the point test decides.
constexpr float kPickHalfExtent = 0.001f;
/// A little under Box2D's largest travel of a body in one step.
constexpr float kMaxSweep = 0.99f * b2_maxTranslation;

b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}

Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool SameMass(float mass, std::optional<float> applied) {
    return applied && (mass == *applied || (std::isnan(mass) && std::isnan(*applied)));
}

class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : m_point(point) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(m_point)) hits.push_back(fixture->GetUserData().pointer);
        return true;
    }

    std::vector<std::uint64_t> hits;

private:
    b2Vec2 m_point;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, Vec2 gravity)
    : m_scene(scene),
      m_recorder(std::make_unique<ContactRecorder>()),
      m_world(std::make_unique<b2World>(ToBox2D(gravity))) {
    m_world->SetContactListener(m_recorder.get());
    m_world->SetAllowSleeping(true);
    m_changed.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene's objects may outlive this world; Box2D frees everything with it, so the components
    // only forget their pointers.
    for (Rigidbody2D* body : m_bodies) {
        body->m_link.Forget();
        body->m_world = nullptr;
    }
    for (Collider2D* collider : m_colliders) {
        collider->m_fixtures.clear();
        collider->m_staticBody.Forget();
        collider->m_attachedRigidbody = nullptr;
        collider->m_world = nullptr;
    }
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 gravity = m_world->GetGravity();
    return {gravity.x, gravity.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_world->SetGravity(ToBox2D(gravity));
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    SyncFromScene();
    for (Rigidbody2D* body : m_bodies) {
        b2Body* b2 = body->m_link.Body();
        if (!b2 || !body->m_moveTarget) continue;
        body->m_velocityBeforeMove = {b2->GetLinearVelocity().x, b2->GetLinearVelocity().y};
        const Vec2 move = *body->m_moveTarget - Vec2{b2->GetPosition().x, b2->GetPosition().y};
        // Box2D caps the travel of one step; a longer move could not arrive, so it jumps.
        if (fixedDeltaTime > 0.0f && move.Length() < kMaxSweep)
            b2->SetLinearVelocity(ToBox2D(move / fixedDeltaTime));
        else
            b2->SetTransform(ToBox2D(*body->m_moveTarget), b2->GetAngle());
    }

    m_recorder->BeginStep();
    m_world->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    m_recorder->EndStep();

    for (Rigidbody2D* body : m_bodies) {
        b2Body* b2 = body->m_link.Body();
        if (!b2) continue;
        if (body->m_moveTarget) {
            b2->SetLinearVelocity(ToBox2D(body->m_velocityBeforeMove));
            body->m_moveTarget.reset();
        }
        if (b2->IsEnabled() && body->m_type != RigidbodyType2D::Static) body->m_link.PullTransform();
    }
    // Last, so that handlers see every transform after the step and may change anything.
    DeliverTriggerEnters();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 world) {
    SyncFromScene();
    PointQuery query(ToBox2D(world));
    b2AABB box;
    box.lowerBound = ToBox2D(world - Vec2{kPickHalfExtent, kPickHalfExtent});
    box.upperBound = ToBox2D(world + Vec2{kPickHalfExtent, kPickHalfExtent});
    m_world->QueryAABB(&query, box);
    Collider2D* top = nullptr;
    for (const std::uint64_t id : query.hits) {
        if (!Reachable(id)) continue;
        Collider2D* collider = FindCollider(id);
        if (!top || collider->m_id > top->m_id) top = collider;
    }
    return top;
}

int PhysicsWorld::AwakeBodyCount() const {
    int awake = 0;
    for (const Rigidbody2D* body : m_bodies)
        if (const b2Body* b2 = body->m_link.Body(); b2->IsEnabled() && b2->IsAwake()) ++awake;
    return awake;
}

GameObject* PhysicsWorld::PickAt(Vec2 world) {
    Collider2D* collider = OverlapPoint(world);
    return collider ? &collider->GetGameObject() : nullptr;
}

Collider2D* PhysicsWorld::FindCollider(std::uint64_t id) const {
    const auto found = m_colliderById.find(id);
    return found == m_colliderById.end() ? nullptr : found->second;
}

bool PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (&body.GetScene() != &m_scene) {
        Log::Error("Rigidbody2D on '" + body.Name() + "': the physics world belongs to another scene");
        return false;
    }
    body.m_link.Create(*m_world, body.GetTransform(), body.m_type, false);
    b2Body& b2 = *body.m_link.Body();
    b2.SetLinearVelocity(ToBox2D(body.m_velocity));
    b2.SetAngularVelocity(body.m_angularVelocity * kRadiansPerDegree);
    b2.SetGravityScale(body.gravityScale);
    b2.SetFixedRotation(body.freezeRotation);
    body.m_massDirty = true;
    m_bodies.push_back(&body);
    // Shapes on this object and below that had no body, or a body further up, now belong to it.
    const Transform& root = body.GetTransform();
    for (Collider2D* collider : m_colliders) {
        const Transform& transform = collider->GetTransform();
        if ((&transform == &root || transform.IsChildOf(root)) &&
            FindRigidbody(*collider) != collider->m_attachedRigidbody)
            collider->m_dirty = true;
    }
    return true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    // No walk up or down the hierarchy here: in the scene's destructor parents may be gone already.
    for (Collider2D* collider : m_colliders)
        if (collider->m_attachedRigidbody == &body) {
            DropShapes(*collider);
            collider->m_dirty = true;
        }
    body.m_link.Destroy();
    std::erase(m_bodies, &body);
    body.m_world = nullptr;
}

std::uint64_t PhysicsWorld::AddCollider(Collider2D& collider) {
    if (&collider.GetScene() != &m_scene) {
        Log::Error("Collider2D on '" + collider.Name() + "': the physics world belongs to another scene");
        return 0;
    }
    const std::uint64_t id = m_nextColliderId++;
    m_colliders.push_back(&collider);
    m_colliderById.emplace(id, &collider);
    return id;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    DropShapes(collider);
    std::erase(m_colliders, &collider);
    m_colliderById.erase(collider.m_id);
    collider.m_world = nullptr;
}

void PhysicsWorld::DropShapes(Collider2D& collider) {
    if (!collider.m_fixtures.empty() && collider.m_attachedRigidbody)
        collider.m_attachedRigidbody->m_massDirty = true;
    // Box2D reports the end of every touching contact here, which keeps the overlap counts right.
    for (b2Fixture* fixture : collider.m_fixtures) fixture->GetBody()->DestroyFixture(fixture);
    collider.m_fixtures.clear();
    collider.m_staticBody.Destroy();
    collider.m_attachedRigidbody = nullptr;
}

bool PhysicsWorld::Contains(Collider2D& collider, Vec2 world) {
    SyncFromScene();
    if (!Reachable(collider.m_id)) return false;
    for (const b2Fixture* fixture : collider.m_fixtures)
        if (fixture->GetBody()->IsEnabled() && fixture->TestPoint(ToBox2D(world))) return true;
    return false;
}

void PhysicsWorld::SyncFromScene() {
    m_changed.clear();
    for (Collider2D* collider : m_colliders)
        if (collider->m_dirty) BuildShapes(*collider);
    for (Rigidbody2D* body : m_bodies) {
        b2Body* b2 = body->m_link.Body();
        b2->SetGravityScale(body->gravityScale);
        if (b2->IsFixedRotation() != body->freezeRotation) {
            b2->SetFixedRotation(body->freezeRotation);
            body->m_massDirty = true;  // Box2D recomputes the mass from the shapes here
        }
        if (body->m_massDirty || !SameMass(body->mass, body->m_appliedMass)) ApplyMass(*body);
        if (const bool still = StandsStill(*body); b2->IsSleepingAllowed() != still)
            b2->SetSleepingAllowed(still);
        if (body->m_link.PushTransform()) m_changed.push_back(b2);
    }
    for (Collider2D* collider : m_colliders)
        if (collider->m_staticBody.PushTransform()) m_changed.push_back(collider->m_staticBody.Body());
    // Every body is in its new place before any looks for what it touches there.
    TouchWaker::WakeWhereTouching(*m_world, m_changed);
}

bool PhysicsWorld::StandsStill(const Rigidbody2D& body) const {
    // Box2D stops a body that falls asleep and does not integrate one that sleeps, so only a body
    // that the step would not move anyway may sleep; then sleeping changes nothing but its cost.
    const b2Body& b2 = *body.m_link.Body();
    const bool feelsGravity = b2.GetType() == b2_dynamicBody && body.gravityScale != 0.0f &&
                              (m_world->GetGravity().x != 0.0f || m_world->GetGravity().y != 0.0f);
    return !body.m_moveTarget && !feelsGravity && b2.GetLinearVelocity().x == 0.0f &&
           b2.GetLinearVelocity().y == 0.0f && b2.GetAngularVelocity() == 0.0f;
}

void PhysicsWorld::BuildShapes(Collider2D& collider) {
    collider.m_dirty = false;
    DropShapes(collider);
    const GameObject& object = collider.GetGameObject();
    if (!collider.IsActiveAndEnabled() || object.IsDestroyed()) return;

    Transform& own = collider.GetTransform();
    Rigidbody2D* rigidbody = FindRigidbody(collider);
    ShapeBuilder::Placement placement;
    b2Body* body = nullptr;
    if (rigidbody) {
        const Transform& bodyTransform = rigidbody->GetTransform();
        const float bodyRadians = bodyTransform.Rotation() * kRadiansPerDegree;
        placement.translation = Rotate(own.Position() - bodyTransform.Position(), -bodyRadians);
        placement.radians = own.Rotation() * kRadiansPerDegree - bodyRadians;
        body = rigidbody->m_link.Body();
        rigidbody->m_massDirty = true;
    } else {
        collider.m_staticBody.Create(*m_world, own, RigidbodyType2D::Static, true);
        body = collider.m_staticBody.Body();
    }
    collider.m_attachedRigidbody = rigidbody;
    const ShapeBuilder::Contacts contacts{collider.isTrigger, collider.categoryBits, collider.maskBits};
    ShapeBuilder builder(*body, placement, own.LossyScale(), collider.m_id, contacts, collider.m_fixtures);
    collider.BuildShapes(builder);
    m_changed.push_back(body);
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider2D& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        Rigidbody2D* body = t->GetGameObject().Get<Rigidbody2D>();
        if (body && body->m_world == this && body->m_link.Exists()) return body;
    }
    return nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& body) {
    const bool changed = !SameMass(body.mass, body.m_appliedMass);
    body.m_massDirty = false;
    body.m_appliedMass = body.mass;
    b2Body& b2 = *body.m_link.Body();
    if (b2.GetType() != b2_dynamicBody) return;
    const float mass = body.UsableMass();
    if (changed && mass != body.mass)
        Log::Warning("Rigidbody2D on '" + body.Name() + "': mass " + std::to_string(body.mass) +
                     " is not positive; using 1");
    // Box2D derives mass from area; keep its centre and the shape of its inertia, scaled to `mass`.
    b2.ResetMassData();
    b2MassData data;
    b2.GetMassData(&data);
    const float offsetSquared = b2Dot(data.center, data.center);
    const float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
    const float centralInertia = (data.I - data.mass * offsetSquared) * scale;
    data.mass = mass;
    // Box2D asserts when the inertia about the centre rounds to zero; such a body just does not turn.
    data.I =
        centralInertia > 1e-4f * mass * offsetSquared + 1e-9f ? centralInertia + mass * offsetSquared : 0.0f;
    b2.SetMassData(&data);
}

bool PhysicsWorld::Reachable(std::uint64_t id) const {
    const Collider2D* collider = FindCollider(id);
    if (!collider || !collider->Enabled()) return false;
    const GameObject& object = collider->GetGameObject();
    return object.ActiveInHierarchy() && !object.IsDestroyed();
}

void PhysicsWorld::DeliverTriggerEnters() {
    for (const ContactRecorder::ColliderPair& pair : m_recorder->TakeBegan()) {
        DeliverTo(pair.a, pair.b);
        DeliverTo(pair.b, pair.a);
    }
}

void PhysicsWorld::DeliverTo(std::uint64_t receiverId, std::uint64_t otherId) {
    if (!Reachable(receiverId) || !Reachable(otherId)) return;
    // A live collider keeps its object alive, and components are never removed one by one, so the
    // object and the first `count` components stay valid while both colliders are reachable.
    GameObject& receiver = FindCollider(receiverId)->GetGameObject();
    const std::size_t count = receiver.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // A handler may disable or deactivate either side, or unload the scene.
        if (!Reachable(receiverId) || !Reachable(otherId)) return;
        receiver.Components()[i]->OnTriggerEnter2D(*FindCollider(otherId));
    }
}

}  // namespace engine
