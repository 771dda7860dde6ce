/*
 * Checks how a rigid body and its object's transform drive each other: the step moves the body and
 * the transform follows, while game code that sets the transform moves the body. The expected
 * values are worked out by hand from the fixed step, so the number of frames run is part of each
 * calculation. The last test leaves the fixture aside and covers the order in which world and
 * scene are destroyed.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

// One sixtieth of a second, so 60 frames make one second and 6 units per second make 0.1 per step.
constexpr float kStep = tests::PhysicsScene::kStep;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class Rigidbody2DTest : public ::testing::Test {
protected:
    /// A dynamic body with a small box (area 0.25: Box2D alone would give it a mass of 0.25).
    Rigidbody2D& MakeBody(Vec2 position, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = t.Create("body", position, parent);
        object.Add<engine::BoxCollider2D>().size = {0.5f, 0.5f};
        return object.Add<Rigidbody2D>();
    }

    tests::PhysicsScene t;
};

// Compares the fall after 30 steps with the exact sum that the integrator produces, for several
// gravity settings and for a body left out of the simulation.
TEST_F(Rigidbody2DTest, DynamicBodyFallsUnderGravityAndItsTransformFollows) {
    struct Case {
        const char* name;
        float gravityScale;
        float worldGravity;
        bool simulated;
    };
    const Case cases[] = {
        {"default", 1.0f, -9.81f, true},
        {"double scale", 2.0f, -9.81f, true},
        {"floats with scale 0", 0.0f, -9.81f, true},
        {"configured world gravity", 1.0f, -2.0f, true},
        {"not simulated", 1.0f, -9.81f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, as the world outlives the cases and would keep the previous gravity.
        t.world.SetGravity({0.0f, c.worldGravity});
        // Under a parent, so that the write-back goes through the parent's space.
        engine::GameObject& parent = t.Create("parent", {10.0f, 0.0f});
        // With the parent at (10, 0) and scale 2, the world position (10, 5) is (0, 2.5) locally.
        // A world position written straight into the local one would be far off.
        parent.GetTransform().SetLocalScale({2.0f, 2.0f});
        Rigidbody2D& body = MakeBody({10.0f, 5.0f}, &parent);
        body.gravityScale = c.gravityScale;
        body.SetSimulated(c.simulated);
        constexpr int kSteps = 30;
        t.Frames(kSteps);
        // Box2D integrates velocity first, then position: y drops by g dt^2 n(n+1)/2.
        const float drop =
            c.simulated ? c.worldGravity * c.gravityScale * kStep * kStep * kSteps * (kSteps + 1) / 2.0f
                        : 0.0f;
        // By default the drop is 9.81 / 3600 * 465, about 1.267, so y ends near 3.733. The
        // textbook g t^2 / 2 gives 1.226, which is outside the tolerance.
        ExpectNear(body.GetTransform().Position(), {10.0f, 5.0f + drop});
        ExpectNear(body.Position(), body.GetTransform().Position(), 1e-5f);
        t.scene.Destroy(parent);
        t.Frames(1);
    }
}

// The gravity scale keeps its default here, so a fall would show in y.
TEST_F(Rigidbody2DTest, KinematicBodyMovesWithItsVelocityOnly) {
    Rigidbody2D& body = MakeBody({1.0f, 1.0f});
    body.SetKinematic(true);
    body.SetVelocity({1.5f, -0.5f});
    body.SetAngularVelocity(90.0f);
    t.Frames(60);
    // One second at (1.5, -0.5) from (1, 1). The angular velocity is in degrees per second, hence
    // the 90 below.
    ExpectNear(body.GetTransform().Position(), {2.5f, 0.5f});
    EXPECT_NEAR(body.GetTransform().Rotation(), 90.0f, 0.01f);
    ExpectNear(body.Velocity(), {1.5f, -0.5f}, 1e-5f);

    // Stopped first, so that the moves below come from MovePosition alone.
    body.SetVelocity({});
    for (const Vec2 target : {Vec2{3.0f, 1.0f}, Vec2{13.0f, 1.0f}}) {  // a sweep, then a jump
        body.MovePosition(target);
        t.Frames(1);
        ExpectNear(body.GetTransform().Position(), target);
        // The target is reached within one step, yet no velocity may be left over, or the body
        // would drift on afterwards.
        ExpectNear(body.Velocity(), {}, 1e-5f);
    }
}

// A push divides by the configured mass: 3 / 2 = 1.5 for the impulse on mass 2. A force also
// counts the step: 3 / 60 = 0.05 on mass 1, and twice that on mass 0.5.
TEST_F(Rigidbody2DTest, ImpulsesAndForcesActThroughTheConfiguredMass) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float mass;
        bool impulse;  ///< else a force for one step
        Vec2 expectedVelocity;
    };
    const Case cases[] = {
        {"impulse, mass 1", RigidbodyType2D::Dynamic, 1.0f, true, {3.0f, 10.0f}},
        {"impulse, mass 2", RigidbodyType2D::Dynamic, 2.0f, true, {1.5f, 5.0f}},
        {"impulse, mass 0 taken as 1", RigidbodyType2D::Dynamic, 0.0f, true, {3.0f, 10.0f}},
        {"impulse on a kinematic body", RigidbodyType2D::Kinematic, 1.0f, true, {0.0f, 0.0f}},
        {"force, mass 1", RigidbodyType2D::Dynamic, 1.0f, false, {0.05f, 1.0f / 6.0f}},
        {"force, mass 0.5", RigidbodyType2D::Dynamic, 0.5f, false, {0.1f, 1.0f / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D& body = MakeBody({0.0f, 0.0f});
        body.gravityScale = 0.0f;
        body.mass = c.mass;
        body.SetBodyType(c.type);
        t.Frames(1);
        if (c.impulse) {
            body.AddImpulse({3.0f, 10.0f});
            // Checked before the next frame: an impulse changes the velocity at once, while a
            // force takes effect in the step.
            ExpectNear(body.Velocity(), c.expectedVelocity, 1e-4f);
        } else {
            body.AddForce({3.0f, 10.0f});
        }
        t.Frames(1);
        ExpectNear(body.Velocity(), c.expectedVelocity, 1e-4f);
        // Holds for the force too, because the velocity is integrated before the position and the
        // new velocity already carries this step.
        ExpectNear(body.GetTransform().Position(), c.expectedVelocity * kStep, 1e-4f);
        t.scene.Destroy(body.GetGameObject());
        t.Frames(1);
    }
}

TEST_F(Rigidbody2DTest, SwitchingBetweenKinematicAndDynamicAtRunTime) {
    Rigidbody2D& body = MakeBody({0.0f, 0.0f});
    body.mass = 2.0f;
    body.SetKinematic(true);  // dormant, as a fish is created
    t.Frames(10);
    ExpectNear(body.GetTransform().Position(), {0.0f, 0.0f}, 1e-6f);

    body.SetKinematic(false);
    t.Frames(10);
    // Ten steps from rest give a drop of about 0.15 and a speed of about 1.6, so both bounds leave
    // room.
    EXPECT_LT(body.GetTransform().Position().y, -0.1f);
    EXPECT_LT(body.Velocity().y, -1.0f);
    // The switch made Box2D recompute the mass from the box; the configured mass must still hold.
    body.gravityScale = 0.0f;
    const Vec2 before = body.Velocity();
    // With mass 2 this adds 120 / 2 / 60 = 1 unit per second. With the box's own mass of 0.25 it
    // would add 8.
    body.AddForce({0.0f, 120.0f});
    t.Frames(1);
    ExpectNear(body.Velocity() - before, {0.0f, 120.0f / 2.0f * kStep}, 1e-4f);

    // Gravity is turned back on so that the unchanged velocity below shows a kinematic body
    // ignoring it.
    body.gravityScale = 1.0f;
    body.SetKinematic(true);
    const Vec2 kept = body.Velocity();
    const Vec2 at = body.GetTransform().Position();
    t.Frames(6);
    ExpectNear(body.Velocity(), kept, 1e-5f);
    // Six steps are 0.1 seconds, covered at the velocity the body had when it was switched.
    ExpectNear(body.GetTransform().Position(), at + kept * (6.0f * kStep), 1e-4f);
}

// The step starts from the pose set by game code and adds its own 6 / 60 = 0.1, giving x = 5.1.
// The jump itself must not turn into velocity.
TEST_F(Rigidbody2DTest, GameCodeMovingTheTransformTeleportsTheBody) {
    Rigidbody2D& body = MakeBody({0.0f, 0.0f});
    body.gravityScale = 0.0f;
    body.SetVelocity({6.0f, 0.0f});
    t.Frames(1);
    body.GetTransform().SetPosition({5.0f, 5.0f});
    body.GetTransform().SetRotation(30.0f);
    t.Frames(1);
    ExpectNear(body.GetTransform().Position(), {5.1f, 5.0f}, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Rotation(), 30.0f, 1e-3f);
    ExpectNear(body.Velocity(), {6.0f, 0.0f}, 1e-5f);
}

// Has no expectations of its own: it passes if both orders of destruction run through without a
// crash. World and scene are held by separate pointers because PhysicsScene, with the world as a
// member, always ends the world first.
TEST(PhysicsWorldLifetime, WorldAndSceneMayEndInEitherOrder) {
    for (const bool worldFirst : {true, false}) {
        SCOPED_TRACE(worldFirst ? "world first" : "scene first");
        auto t = std::make_unique<tests::TestScene>();
        auto world = std::make_unique<engine::PhysicsWorld>(t->scene);
        t->scene.GetServices().physics = world.get();
        t->loop.AddSystem(*world);
        engine::GameObject& parent = t->scene.Create("parent");
        parent.Add<Rigidbody2D>();
        // The child's collider hangs on its parent's body, while the wall below has none, so both
        // kinds are alive at teardown.
        t->scene.Create("child", &parent).Add<engine::BoxCollider2D>().isTrigger = true;
        t->scene.Create("wall").Add<engine::BoxCollider2D>();
        t->scene.Begin();
        t->Frames(3);
        if (worldFirst) {
            // Here the scene's colliders and body outlive the world they were registered with; in
            // the other branch the world outlives them.
            world.reset();
            t.reset();
        } else {
            t.reset();
            world.reset();
        }
    }
}

}  // namespace
