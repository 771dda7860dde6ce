#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BodyLink.h"

#include <cstdint>
#include <string_view>
#include <vector>

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

/// A 2D shape of its object, carried by the Rigidbody2D on it or on the nearest parent, or static
/// without one. The shape is made from the fields and the world scale at the next step or query after
/// enabling or `Refresh()`; disabling removes it at once. Triggers call `OnTriggerEnter2D`.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  ///< centre of the shape in the object's space, before scale
    /// Collision layers: two colliders touch only when each one's category is in the other's mask.
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;

    ~Collider2D() override;

    /// Re-makes the shape from the current fields, world scale, and body. Call it after changing a
    /// field or the object's scale, re-parenting it, or moving it relative to its body's object.
    /// A trigger already touching something then reports that enter again.
    void Refresh();
    /// Stable for the life of the collider; what trigger contacts are recorded with. 0 before Awake.
    std::uint64_t Id() const { return m_id; }
    /// The body the shape belongs to, or null for a static shape.
    Rigidbody2D* AttachedRigidbody() const { return m_attachedRigidbody; }
    /// Whether the point (world units) lies inside this enabled collider.
    bool OverlapPoint(Vec2 world);

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider2D() = default;
    /// Adds the fixtures of this shape; logs one line (through `LogRefusal`) when it cannot.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    void LogRefusal(std::string_view kind, std::string_view reason) const;

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;
    std::uint64_t m_id = 0;
    std::vector<b2Fixture*> m_fixtures;
    BodyLink m_staticBody;  ///< used only while no Rigidbody2D carries the shape
    Rigidbody2D* m_attachedRigidbody = nullptr;
    bool m_dirty = false;
};

}  // namespace engine
