#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class GameObject;
class Rigidbody2D;
class Scene;

/// The scene's 2D physics on Box2D: bodies, colliders, trigger enters and point queries. Components
/// reach it through `Services::physics`, which must be set before they awake; those still alive when
/// it is destroyed go inert. Only trigger contacts become calls, and a contact needs a dynamic body.
/// Bodies that stand still sleep, so that a frame costs only what moves; see `TouchWaker` for why
/// no contact is missed for it.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene, Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// Builds new or refreshed shapes, teleports bodies whose transform game code moved, steps Box2D,
    /// writes dynamic and kinematic poses back, then delivers the step's trigger enters in recorded
    /// order, once per collider pair, to both objects. Each call is skipped unless both colliders
    /// still exist, are enabled, and their objects are active and not being destroyed.
    /// `OnTriggerEnter2D` reaches every component of the object, disabled ones included, so that one
    /// can enable itself in response. Box2D finds new contacts before it moves bodies: an overlap
    /// made by game code is reported at the next step, one made by simulated motion a step later.
    void OnFixedStep(float fixedDeltaTime) override;

    /// The enabled collider of an active object that contains the point (world units), the one made
    /// last when several do (it is placed above the others), or null. Triggers count.
    Collider2D* OverlapPoint(Vec2 world);
    /// The object of `OverlapPoint`, for taps on the play field.
    GameObject* PickAt(Vec2 world);

    Collider2D* FindCollider(std::uint64_t id) const;

    /// Bodies in the simulation that Box2D steps now (the others sleep).
    int AwakeBodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    /// False (logged) when the component belongs to another scene.
    bool AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// The new id, or 0 (logged) when the collider belongs to another scene.
    std::uint64_t AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void DropShapes(Collider2D& collider);
    bool Contains(Collider2D& collider, Vec2 world);

    /// Brings Box2D up to date with the scene: dirty shapes, settings of bodies, moved transforms.
    void SyncFromScene();
    /// True when the step would not move the body: no velocity, no gravity on it, no move asked.
    bool StandsStill(const Rigidbody2D& body) const;
    void BuildShapes(Collider2D& collider);
    Rigidbody2D* FindRigidbody(const Collider2D& collider) const;
    void ApplyMass(Rigidbody2D& body);
    void DeliverTriggerEnters();
    void DeliverTo(std::uint64_t receiverId, std::uint64_t otherId);
    bool Reachable(std::uint64_t id) const;

    Scene& m_scene;
    std::unique_ptr<ContactRecorder> m_recorder;  // declared before the world, which refers to it
    std::unique_ptr<b2World> m_world;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::unordered_map<std::uint64_t, Collider2D*> m_colliderById;
    std::vector<b2Body*> m_changed;  ///< moved or reshaped by game code since the last step
    std::uint64_t m_nextColliderId = 1;
};

}  // namespace engine
