/*
 * Drives a physics world frame by frame through a scene and checks which trigger enters arrive and
 * when, which collider a point query finds, which shapes are refused with a log line, and when
 * bodies fall asleep. Enters are observed through a small component that appends to one journal
 * owned by the fixture, so the tests can compare both the entries and their number. A test places
 * objects, runs a frame so that the step meets them, changes something between two frames, and
 * asserts after the next one. The looping tests reuse one scene for their cases, so they destroy
 * what they made and run one more frame before the next case begins.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using tests::Journal;

/// Notes every trigger enter as "receiver<other" and where its own object stood at that moment.
class TriggerLog : public engine::Component {
public:
    // Several logs may sit on one object and on both objects of a pair. They all take the same
    // journal, which makes the order of its entries the order of delivery across objects.
    explicit TriggerLog(Journal& journal) : m_journal(journal) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        // The receiver stands left of the sign: when the fish hears of the hook, the entry is
        // "fish<hook". It is written before onEnter runs, so a handler that destroys objects still
        // leaves its own entry behind.
        m_journal.push_back(Name() + "<" + other.Name());
        // Overwritten by each enter, so it holds the position at the latest one.
        seenAt = GetTransform().Position();
        // Calling an empty std::function throws, and most logs have no handler.
        if (onEnter) onEnter(other);
    }

    std::function<void(Collider2D&)> onEnter;
    Vec2 seenAt;

private:
    Journal& m_journal;
};

/// Within a pair, which object hears first is Box2D's choice.
Journal Sorted(Journal journal) {
    // The journal came in by value, so sorting here leaves the caller's order of delivery intact.
    std::sort(journal.begin(), journal.end());
    return journal;
}

/// A U opening upwards, three wide and two high: concave, so it is cut into triangles.
const std::vector<Vec2> kU{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Googletest builds a new fixture for each test, so scene and journal start fresh per test, but
// not per case of a loop inside a test.
class PhysicsWorldTest : public ::testing::Test {
protected:
    /// The hook: a dynamic body without gravity carrying a 1 x 1 trigger, like the game's.
    GameObject& MakeHook(Vec2 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject& hook = t.Create("hook", position);
        hook.Add<engine::BoxCollider2D>().isTrigger = true;
        Rigidbody2D& body = hook.Add<Rigidbody2D>();
        // Without gravity the hook stays where a test puts it, and the overlaps depend on
        // positions and velocities set by hand.
        body.gravityScale = 0.0f;
        body.SetBodyType(type);
        hook.Add<TriggerLog>(journal);
        return hook;
    }
    /// A solid 1 x 1 box, static unless a body type is given.
    GameObject& MakeFish(std::string name, Vec2 position,
                         std::optional<RigidbodyType2D> type = std::nullopt) {
        GameObject& fish = t.Create(std::move(name), position);
        fish.Add<engine::BoxCollider2D>();
        // Without a type no Rigidbody2D is added at all: a collider with no body is what makes the
        // fish static.
        if (type) {
            Rigidbody2D& body = fish.Add<Rigidbody2D>();
            body.gravityScale = 0.0f;
            body.SetBodyType(*type);
        }
        fish.Add<TriggerLog>(journal);
        return fish;
    }

    tests::PhysicsScene t;
    Journal journal;
};

// Starts the hook clear of the fish, moves it onto the fish between two frames and expects the
// enter after the next step. Box2D makes contacts only where at least one body is dynamic, so the
// two pairings without one expect an empty journal.
TEST_F(PhysicsWorldTest, TriggerEnterArrivesAfterTheStepOnBothObjects) {
    struct Case {
        const char* name;
        RigidbodyType2D hookType;
        std::optional<RigidbodyType2D> fishType;
        bool touches;
    };
    const Case cases[] = {
        {"dynamic hook, static fish", RigidbodyType2D::Dynamic, std::nullopt, true},
        {"dynamic hook, kinematic fish", RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, true},
        {"dynamic hook, dynamic fish", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true},
        {"kinematic hook, static fish", RigidbodyType2D::Kinematic, std::nullopt, false},
        {"kinematic hook, kinematic fish", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& hook = MakeHook({0.0f, 3.0f}, c.hookType);
        hook.Get<Rigidbody2D>()->SetVelocity({6.0f, 0.0f});  // a tenth of a unit per step
        GameObject& fish = MakeFish("fish", {0.0f, 0.0f}, c.fishType);
        // Disabled components hear it too, so that one can switch itself on in response.
        fish.Add<TriggerLog>(journal).SetEnabled(false);
        // The 1 x 1 boxes are 3 apart in y, which leaves a gap of 2 between their edges, so this
        // step has nothing to report.
        t.Frames(1);
        EXPECT_TRUE(journal.empty());
        hook.GetTransform().SetPosition({0.0f, 0.9f});  // game code moves the hook onto the fish
        t.Frames(1);
        if (c.touches) {
            // Three entries for one pair: the fish carries an enabled and a disabled log, the hook
            // just one. Sorting puts the fish's entries first.
            EXPECT_EQ(Sorted(journal), Journal({"fish<hook", "fish<hook", "hook<fish"}));
            // Delivered after the write-back: the handler saw the pose of this very step.
            const Vec2 seen = hook.Get<TriggerLog>()->seenAt;
            EXPECT_EQ(seen, hook.GetTransform().Position());
            // The hook was set to x = 0 and the step added 6 / 60 = 0.1. A handler called before
            // the write-back would have seen 0.
            EXPECT_NEAR(seen.x, 0.1f, 1e-4f);
        } else {
            EXPECT_TRUE(journal.empty());
        }
        // Three more steps take the hook to x = 0.4, still well inside the fish, as the boxes part
        // only at a distance of 1.
        t.Frames(3);
        EXPECT_EQ(journal.size(), c.touches ? 3u : 0u) << "staying inside gives no new enter";
        t.scene.Destroy(hook);
        t.scene.Destroy(fish);
        t.Frames(1);
    }
}

// Two fish enter the hook's trigger in the same step, which must give two complete pairs rather
// than interleaved calls.
TEST_F(PhysicsWorldTest, EveryObjectEnteringInOneStepArrivesPairByPair) {
    MakeHook({0.0f, 0.0f});
    GameObject& a = MakeFish("a", {5.0f, 0.0f});
    GameObject& b = MakeFish("b", {-5.0f, 0.0f});
    t.Frames(1);
    // Game code moves both into the trigger between two steps.
    a.GetTransform().SetPosition({0.3f, 0.0f});
    // The fish now overlap each other as well, but both are static, so that adds no pair. Two
    // pairs with two receivers each make the four entries expected below.
    b.GetTransform().SetPosition({-0.3f, 0.2f});
    t.Frames(1);
    // An ASSERT, because the lines below index the journal up to entry 3.
    ASSERT_EQ(journal.size(), 4u);
    // Each pair reaches both its objects before the next pair is delivered.
    const Journal first = Sorted({journal[0], journal[1]});
    const Journal second = Sorted({journal[2], journal[3]});
    const Journal withA{"a<hook", "hook<a"};
    const Journal withB{"b<hook", "hook<b"};
    // Which fish comes first is left open. What must hold is that the first two entries belong to
    // one fish and the last two to the other.
    EXPECT_TRUE((first == withA && second == withB) || (first == withB && second == withA))
        << testing::PrintToString(journal);
}

// A handler removes both fish during the first delivery, once by destroying them and once by
// unloading the scene. Pairs already gathered in that step must not be delivered with colliders
// that are gone.
TEST_F(PhysicsWorldTest, ColliderGoneBeforeDeliveryIsSkipped) {
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unloaded by a handler" : "objects destroyed by a handler");
        journal.clear();
        GameObject& hook = MakeHook({0.0f, 0.0f});
        // Persistent, so that UnloadNonPersistent takes the fish but leaves the hook, which is
        // still needed for the checks and is destroyed at the end.
        hook.SetPersistent(true);
        hook.Add<TriggerLog>(journal);  // a second listener, after the one that removes the fish
        GameObject& a = t.Create("a", {5.0f, 0.0f});
        a.Add<engine::BoxCollider2D>();
        GameObject& b = t.Create("b", {-5.0f, 0.0f});
        b.Add<engine::BoxCollider2D>();
        // The ids are read while the fish exist. After the handler has run, the references a and b
        // must no longer be used, whereas looking up an id simply gives null.
        const std::uint64_t aId = a.Id(), bId = b.Id();
        // The first call removes both fish: the rest of this step's calls must be dropped.
        hook.Get<TriggerLog>()->onEnter = [&, unload](Collider2D&) {
            if (unload) {
                t.scene.UnloadNonPersistent();
                return;
            }
            if (GameObject* fish = t.scene.FindById(aId)) t.scene.Destroy(*fish);
            if (GameObject* fish = t.scene.FindById(bId)) t.scene.Destroy(*fish);
        };
        t.Frames(1);
        a.GetTransform().SetPosition({0.3f, 0.0f});
        b.GetTransform().SetPosition({-0.3f, 0.0f});
        t.Frames(3);
        // The fish carry no log, so undropped calls would give four entries: two listeners on the
        // hook times two fish. One entry means that even the hook's second listener was not told
        // of the fish just removed.
        ASSERT_EQ(journal.size(), 1u);
        // Either fish may be delivered first, so only the receiver is checked.
        EXPECT_TRUE(journal[0].starts_with("hook<"));
        EXPECT_EQ(t.scene.FindById(aId), nullptr);
        EXPECT_EQ(t.scene.FindById(bId), nullptr);
        t.scene.Destroy(hook);
        t.Frames(1);
    }
}

// Each case switches off one part of an overlapping pair and on again without moving anything. The
// overlap itself never changes, so new entries can come only from the switch.
TEST_F(PhysicsWorldTest, SwitchingEitherSideOffStopsEntersAndOnRestoresThem) {
    struct Case {
        const char* name;
        std::function<void(GameObject& hook, GameObject& fish, bool on)> set;
    };
    const Case cases[] = {
        {"hook's collider",
         [](GameObject& hook, GameObject&, bool on) { hook.Get<Collider2D>()->SetEnabled(on); }},
        {"fish's collider",
         [](GameObject&, GameObject& fish, bool on) { fish.Get<Collider2D>()->SetEnabled(on); }},
        {"fish object", [](GameObject&, GameObject& fish, bool on) { fish.SetActive(on); }},
        {"hook body simulated",
         [](GameObject& hook, GameObject&, bool on) { hook.Get<Rigidbody2D>()->SetSimulated(on); }},
        {"hook body component",
         [](GameObject& hook, GameObject&, bool on) { hook.Get<Rigidbody2D>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& hook = MakeHook({0.0f, 0.0f});
        // Overlaps the hook from the start: objects created inside each other also get an enter at
        // their first step.
        GameObject& fish = MakeFish("fish", {0.2f, 0.2f});
        t.Frames(1);
        EXPECT_EQ(journal.size(), 2u);
        c.set(hook, fish, false);
        // Two steps, so that an enter delivered late while switched off would show too.
        t.Frames(2);
        EXPECT_EQ(journal.size(), 2u) << "nothing while switched off";
        c.set(hook, fish, true);
        t.Frames(1);
        // Two entries for the first enter and two for the second. If the old contact were
        // remembered across the pause, the count would stay at 2.
        EXPECT_EQ(journal.size(), 4u) << "a fresh enter once back";
        t.scene.Destroy(hook);
        t.scene.Destroy(fish);
        t.Frames(1);
    }
}

// A ball passes through shapes made of several parts. Crossing from one part to the next must not
// count as a new enter, while leaving the whole shape and returning must.
TEST_F(PhysicsWorldTest, ShapesOfSeveralFixturesGiveOneEnterPerPair) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        Vec2 from;
        Vec2 to;
    };
    const Case cases[] = {
        {"vertical capsule",
         [](GameObject& o) {
             // No direction is set, so this case also relies on the capsule being vertical by
             // default.
             auto& capsule = o.Add<engine::CapsuleCollider2D>();
             capsule.size = {1.0f, 4.0f};
         },
         {0.0f, -4.0f},
         {0.0f, 4.0f}},
        {"horizontal capsule",
         [](GameObject& o) {
             auto& capsule = o.Add<engine::CapsuleCollider2D>();
             capsule.size = {4.0f, 1.0f};
             capsule.direction = engine::CapsuleDirection2D::Horizontal;
         },
         {-4.0f, 0.0f},
         {4.0f, 0.0f}},
        {"concave polygon",
         [](GameObject& o) { o.Add<engine::PolygonCollider2D>().points = kU; },
         {-2.0f, 0.5f},
         {5.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& shape = t.Create("shape", {0.0f, 0.0f});
        c.add(shape);
        // Looked up through the base class, since each case adds a different collider type.
        shape.Get<Collider2D>()->isTrigger = true;
        shape.Add<TriggerLog>(journal);
        GameObject& ball = t.Create("ball", c.from);
        ball.Add<engine::CircleCollider2D>().radius = 0.2f;
        ball.Add<TriggerLog>(journal);
        Rigidbody2D& body = ball.Add<Rigidbody2D>();
        body.gravityScale = 0.0f;
        // Slides through every part of the shape, a tenth of a unit per step.
        body.SetVelocity((c.to - c.from) / Vec2::Distance(c.to, c.from) * 6.0f);
        // At 0.1 units per step, a path of 7 units takes 70 steps and one of 8 units takes 80,
        // which ends the ball at c.to, clear of the shape.
        const int steps = static_cast<int>(Vec2::Distance(c.to, c.from) * 10.0f);
        t.Frames(steps);
        EXPECT_EQ(Sorted(journal), Journal({"ball<shape", "shape<ball"}));
        // Back into the middle after leaving: a new enter.
        body.SetVelocity({});
        // The midpoint is (0, 0) for the capsules and (1.5, 0.5) for the U. The latter lies in its
        // bottom bar, not in the notch above y = 1.
        ball.GetTransform().SetPosition((c.from + c.to) / 2.0f);
        t.Frames(2);
        EXPECT_EQ(journal.size(), 4u);
        t.scene.Destroy(shape);
        t.scene.Destroy(ball);
        t.Frames(1);
    }
}

// Lays out colliders far apart, runs one step and then queries points chosen just inside or
// outside each shape. The near misses tell the true outline from a simpler one, such as an
// unturned box or a bounding rectangle.
TEST_F(PhysicsWorldTest, PickAtFindsTheTopmostEnabledColliderUnderThePoint) {
    GameObject& box = t.Create("box", {0.0f, 0.0f});
    // Turned, the box covers x from -0.5 to 0.5 and y from -1 to 1. So (0, -0.9) hits, and (0.9,
    // 0) would hit only if the rotation were ignored.
    box.GetTransform().SetRotation(90.0f);  // 2 wide, 1 high: upright once turned
    box.Add<engine::BoxCollider2D>().size = {2.0f, 1.0f};
    // Covers y from 0.3 to 1.3, so (0, 0.9) lies in this one and in the box, and the one created
    // later is expected. It is a trigger, which shows that triggers can be picked too.
    t.Create("over", {0.0f, 0.8f}).Add<engine::BoxCollider2D>().isTrigger = true;
    GameObject& circle = t.Create("circle", {5.0f, 0.0f});
    // Doubles the radius to 1 in world units: 5.9 is inside and 6.1 outside.
    circle.GetTransform().SetLocalScale({2.0f, 2.0f});
    circle.Add<engine::CircleCollider2D>();
    // The round end has its centre at y = 1 and radius 0.5. The point (10.45, 1.4) is about 0.6
    // from that centre, so it misses although it lies in the 1 x 3 rectangle.
    t.Create("capsule", {10.0f, 0.0f}).Add<engine::CapsuleCollider2D>().size = {1.0f, 3.0f};
    // The U stands at x = 20: (20.5, 1.5) is in its left arm, (21.5, 1.5) in the open notch
    // between the arms.
    t.Create("polygon", {20.0f, 0.0f}).Add<engine::PolygonCollider2D>().points = kU;
    t.Create("off", {30.0f, 0.0f}).Add<engine::BoxCollider2D>().SetEnabled(false);
    GameObject& inactive = t.Create("inactive", {40.0f, 0.0f});
    inactive.Add<engine::BoxCollider2D>();
    inactive.SetActive(false);
    GameObject& moved = t.Create("moved", {50.0f, 0.0f});
    moved.Add<engine::BoxCollider2D>();
    GameObject& carrier = t.Create("carrier", {70.0f, 0.0f});
    // The carrier has a body but no collider, so (70, 0) finds nothing, while the child's box at x
    // = 71 belongs to this body.
    carrier.Add<Rigidbody2D>().SetKinematic(true);
    t.Create("carried", {71.0f, 0.0f}, &carrier).Add<engine::BoxCollider2D>().size = {0.5f, 0.5f};
    t.Frames(1);
    // No frame follows, so the query itself must take up the new position: (60, 0) hits and the
    // old place at (50, 0) is empty.
    moved.GetTransform().SetPosition({60.0f, 0.0f});  // by game code, after the last step

    struct Case {
        Vec2 point;
        const char* expected;  ///< null: nothing
    };
    const Case cases[] = {
        {{0.0f, -0.9f}, "box"},    {{0.9f, 0.0f}, nullptr},    {{0.0f, 0.9f}, "over"},
        {{5.9f, 0.0f}, "circle"},  {{6.1f, 0.0f}, nullptr},    {{10.0f, 1.4f}, "capsule"},
        {{10.45f, 1.4f}, nullptr}, {{20.5f, 1.5f}, "polygon"}, {{21.5f, 1.5f}, nullptr},
        {{30.0f, 0.0f}, nullptr},  {{40.0f, 0.0f}, nullptr},   {{50.0f, 0.0f}, nullptr},
        {{60.0f, 0.0f}, "moved"},  {{71.0f, 0.0f}, "carried"}, {{70.0f, 0.0f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        GameObject* picked = t.world.PickAt(c.point);
        if (c.expected) {
            ASSERT_NE(picked, nullptr);
            EXPECT_EQ(picked->Name(), c.expected);
            // Both queries must agree: one returns the object, the other its collider.
            EXPECT_EQ(t.world.OverlapPoint(c.point), picked->Get<Collider2D>());
        } else {
            // The streamed part is evaluated only when the expectation fails, that is when picked
            // is not null.
            EXPECT_EQ(picked, nullptr) << picked->Name();
        }
    }
    // The collider sits on the child, its body on the parent.
    EXPECT_EQ(t.world.OverlapPoint({71.0f, 0.0f})->AttachedRigidbody(), carrier.Get<Rigidbody2D>());
    EXPECT_TRUE(circle.Get<Collider2D>()->OverlapPoint({5.9f, 0.0f}));
    EXPECT_FALSE(box.Get<Collider2D>()->OverlapPoint({0.9f, 0.0f}));
}

// Each case adds one collider to an object and captures the log. A refused shape must give a
// single line with the object's name and the reason, and must not be found by a query.
TEST_F(PhysicsWorldTest, ShapesThatCannotBeMadeAreRefusedWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        const char* logged;  ///< null: accepted without a word
    };
    auto polygon = [](std::vector<Vec2> points) {
        // Captures the points by value, because the returned function runs long after the argument
        // is gone.
        return [points](GameObject& o) { o.Add<engine::PolygonCollider2D>().points = points; };
    };
    std::vector<Vec2> circle65;
    for (int i = 0; i < 65; ++i) {
        // 65 steps of 0.0966 come to about 6.28, just under a full turn, so the outline does not
        // cross itself and its only fault is having one point too many.
        const float angle = static_cast<float>(i) * 0.0966f;
        circle65.push_back({std::cos(angle), std::sin(angle)});
    }
    // The "two points" case lists three, but the last repeats the one before it, so fewer than
    // three distinct points remain.
    const Case cases[] = {
        {"concave outline", polygon(kU), nullptr},
        {"crossing outline", polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), "crosses itself"},
        {"points on a line", polygon({{0, 0}, {1, 1}, {2, 2}}), "no area"},
        {"two points", polygon({{0, 0}, {1, 1}, {1, 1}}), "fewer than 3"},
        {"too many points", polygon(circle65), "more than 64"},
        {"box of scale 0",
         [](GameObject& o) {
             o.GetTransform().SetLocalScale({0.0f, 1.0f});
             o.Add<engine::BoxCollider2D>();
         },
         "too small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        engine::Log::Force(true);
        engine::Log::SetSink(
            [&lines](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
        GameObject& object = t.Create("icon", {0.0f, 0.0f});
        c.add(object);
        // Two frames, so that a refusal repeated at every step would show up as a second line.
        t.Frames(2);
        // The sink refers to the local lines, so it has to go before they do. It is also removed
        // ahead of the ASSERT below, which leaves the test at once when it fails.
        engine::Log::SetSink({});
        engine::Log::ClearForce();
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("'icon'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
            EXPECT_EQ(t.world.PickAt({0.5f, 0.5f}), nullptr);
        } else {
            EXPECT_TRUE(lines.empty());
            // The point (0.5, 0.5) lies where the bottom bar of the U meets its left arm.
            EXPECT_EQ(t.world.PickAt({0.5f, 0.5f}), &object);
        }
        t.scene.Destroy(object);
        t.Frames(1);
    }
}

/// Box2D lets a body sleep half a second after it stops; a second is plenty.
constexpr int kFramesToSleep = 60;

// Game code moves one object of a sleeping pair onto the other and away again, twice. The move has
// to wake what it concerns, or the enter would be late or missing.
TEST_F(PhysicsWorldTest, StillBodiesSleepYetEveryEnterAndExitGameCodeMakesStillArrivesOnTime) {
    struct Case {
        const char* name;
        RigidbodyType2D hookType;
        std::optional<RigidbodyType2D> fishType;
        bool moveTheFish;  ///< else the hook is moved
    };
    const Case cases[] = {
        {"kinematic hook moved onto a dynamic fish", RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic,
         false},
        {"dynamic fish moved onto a kinematic hook", RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic,
         true},
        {"dynamic hook moved onto a dynamic fish", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, false},
        {"static fish moved onto a dynamic hook", RigidbodyType2D::Dynamic, std::nullopt, true},
        {"dynamic hook moved onto a static fish", RigidbodyType2D::Dynamic, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& hook = MakeHook({0.0f, 3.0f}, c.hookType);
        GameObject& fish = MakeFish("fish", {0.0f, 0.0f}, c.fishType);
        GameObject& moved = c.moveTheFish ? fish : hook;
        const Vec2 away = moved.GetTransform().Position();
        // Either way the two end up 0.5 apart, so the boxes overlap by half.
        const Vec2 onto = c.moveTheFish ? Vec2{0.0f, 2.5f} : Vec2{0.0f, 0.5f};
        t.Frames(kFramesToSleep);
        EXPECT_EQ(t.world.AwakeBodyCount(), 0);
        // The second visit is what proves the exit: had moving away gone unnoticed while asleep,
        // the pair would still count as touching and no new enter would come.
        for (int visit = 1; visit <= 2; ++visit) {
            moved.GetTransform().SetPosition(onto);
            t.Frames(1);
            // One entry per object and visit: 2 after the first, 4 after the second.
            EXPECT_EQ(journal.size(), static_cast<std::size_t>(2 * visit))
                << "visit " << visit << " arrives at the next step";
            t.Frames(kFramesToSleep);  // both fall asleep again while touching
            moved.GetTransform().SetPosition(away);
            t.Frames(kFramesToSleep);
            EXPECT_EQ(t.world.AwakeBodyCount(), 0);
        }
        EXPECT_EQ(Sorted(journal), Journal({"fish<hook", "fish<hook", "hook<fish", "hook<fish"}));
        t.scene.Destroy(hook);
        t.scene.Destroy(fish);
        t.Frames(1);
    }
}

// Nothing moves here. The overlap comes about by enabling a collider, and then by putting a body
// back into the simulation, while the other side rests.
TEST_F(PhysicsWorldTest, ShapesSwitchedOnOverASleepingBodyMeetIt) {
    GameObject& hook = MakeHook({0.0f, 0.0f}, RigidbodyType2D::Kinematic);
    GameObject& fish = MakeFish("fish", {0.3f, 0.0f}, RigidbodyType2D::Dynamic);
    // Switched off before the first frame, so the two have not met when they fall asleep.
    fish.Get<Collider2D>()->SetEnabled(false);
    t.Frames(kFramesToSleep);
    ASSERT_EQ(t.world.AwakeBodyCount(), 0);
    fish.Get<Collider2D>()->SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(Sorted(journal), Journal({"fish<hook", "hook<fish"}));
    fish.Get<Rigidbody2D>()->SetSimulated(false);
    t.Frames(kFramesToSleep);
    fish.Get<Rigidbody2D>()->SetSimulated(true);
    t.Frames(1);
    EXPECT_EQ(journal.size(), 4u) << "a body back in the simulation meets what it lies in";
    t.scene.Destroy(hook);
    t.Frames(1);
}

// A creeping body must keep moving and stay awake, and one at rest must still start to fall. The
// same body is then stopped for real and has to sleep.
TEST_F(PhysicsWorldTest, OnlyBodiesTheStepWouldNotMoveSleep) {
    // Box2D counts a body below 0.01 units per second as resting and would stop it.
    struct Case {
        const char* name;
        Vec2 velocity;
        float gravityScale;
        RigidbodyType2D type;
    };
    const Case cases[] = {
        {"creeping dynamic body", {0.005f, 0.0f}, 0.0f, RigidbodyType2D::Dynamic},
        {"creeping kinematic body", {0.0f, -0.004f}, 0.0f, RigidbodyType2D::Kinematic},
        {"body starting to fall", {0.0f, 0.0f}, 1.0f, RigidbodyType2D::Dynamic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = t.Create("creeper", {0.0f, 0.0f});
        object.Add<engine::BoxCollider2D>();
        Rigidbody2D& body = object.Add<Rigidbody2D>();
        body.gravityScale = c.gravityScale;
        body.SetBodyType(c.type);
        body.SetVelocity(c.velocity);
        // Two seconds, four times what a resting body needs to fall asleep.
        t.Frames(2 * kFramesToSleep);
        EXPECT_EQ(t.world.AwakeBodyCount(), 1);
        const float seconds = 2.0f * kFramesToSleep * tests::PhysicsScene::kStep;
        // 0.005 units per second over 2 seconds is 0.01, a hundred times the tolerance. A body
        // stopped after half a second would have covered just 0.0025.
        const Vec2 expected = c.velocity * seconds;
        EXPECT_NEAR(object.GetTransform().Position().x, expected.x, 1e-4f);
        if (c.gravityScale == 0.0f)
            EXPECT_NEAR(object.GetTransform().Position().y, expected.y, 1e-4f);
        else
            EXPECT_LT(object.GetTransform().Position().y, -1.0f);
        // Both are cleared, since gravity alone would set the body moving again.
        body.SetVelocity({0.0f, 0.0f});
        body.gravityScale = 0.0f;
        t.Frames(kFramesToSleep);
        EXPECT_EQ(t.world.AwakeBodyCount(), 0) << "stopped, it sleeps";
        t.scene.Destroy(object);
        t.Frames(1);
    }
}

}  // namespace
