/*
 * Each frame Update swims the fish sideways and drifts it, until TheFishCaught sets StopMovement
 * and poses it on the hook. ExplosionAnim then throws it and starts ResetForce, which waits, puts
 * the fish back at the origin and clears its animations. StartCatching, for which Awake registers
 * the fish, clears StopMovement and so sets it swimming again. The component pointers are looked
 * up once in Awake and tested before use, so a fish lacking a part skips that step.
 */
#include "game/population/FishScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sequence/Awaiters.h"
#include "game/core/DataManagerScript.h"
#include "game/core/GameControl.h"
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Vec2 kDriftUp{0.0f, 0.5f};
constexpr engine::Vec2 kDriftDown{0.0f, -0.5f};
/// Each frame a drifting fish covers this fraction of `nextPos`, whatever the frame time.
constexpr float kDriftFraction = 0.04f;
constexpr float kSwimSpeedBase = 2.0f;
constexpr float kSwimSpeedSpread = 1.5f;
constexpr engine::Vec2 kThrowStart{0.0f, -2.0f};
constexpr float kThrowSideImpulse = 5.0f;
constexpr float kThrowUpImpulse = 10.0f;
constexpr float kThrowAnimationSpeed = 1.8f;
constexpr double kRestDelay = 1.0;
constexpr float kCaughtTurn = 90.0f;
constexpr float kCaughtRubbishDrop = 0.2f;

// Vector equality with the tolerance game engines use for `==` on vectors.
bool NearlyEqual(engine::Vec2 a, engine::Vec2 b) {
    // Compares the squared length, so vectors less than 0.00001 apart count as equal.
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

void FishScript::Awake() {
    if (InterfaceRegistration)
        InterfaceRegistration->RegisterStartCatching(this);
    else
        engine::Log::Warning("fish " + Name() + ": no listener registry, it will not hear casts");
    ts = &GetTransform();
    CurrentRgbody2d = GetGameObject().Get<engine::Rigidbody2D>();
    CurrentCollider = GetGameObject().Get<engine::CapsuleCollider2D>();
    CurrentMeshRenderer = GetGameObject().Get<engine::SkeletonAnimation>();
    CurrentFishScrip = this;
    // Dormant until a section wakes it: the skeleton still shows its pose but does not move.
    if (CurrentCollider) CurrentCollider->SetEnabled(false);
    if (SkeletonAnim) SkeletonAnim->paused = true;
    if (CurrentRgbody2d) CurrentRgbody2d->SetKinematic(true);
}

void FishScript::Start() {
    // Looked up, not find-or-create: a fish must never bring a data manager (and its saves) into a
    // scene that has none.
    dataManager = GetScene().FindComponent<DataManagerScript>();
    ChooseDrift();
}

void FishScript::OnEnable() {
    // Gives 2.0 to 3.5 units per second and replaces the catalogue speed from FillInTheData each
    // time the fish is enabled.
    speedFish = kSwimSpeedBase + GetScene().GetRandom().Range(0.0f, kSwimSpeedSpread);
    ChooseDrift();
}

void FishScript::OnDisable() {
    // Ends a pending ResetForce, so that it cannot move a fish that has been put to sleep.
    if (resetSequence.IsValid()) StopSequence(resetSequence);
    resetSequence = {};
}

void FishScript::Update() {
    if (StopMovement) return;
    // Swimming comes first because a turn sets `changeDirection`, which the drift step uses up in
    // the same frame.
    StartMovementFish();
    RandomFishMovementDiagonally();
}

void FishScript::OnDestroy() {
    Unregister();
}

void FishScript::OnApplicationQuit() {
    Unregister();
}

void FishScript::Unregister() {
    if (InterfaceRegistration) InterfaceRegistration->UnregisterStartCatching(this);
}

void FishScript::StartCatching() {
    if (SkeletonAnim) {
        // Loops on track 0, which ResetForce leaves empty after a throw.
        if (!FishAnim.empty()) SkeletonAnim->State().SetAnimation(0, FishAnim, true);
        if (AnimationOfCaughtFish) AnimationOfCaughtFish->Stop();
    }
    StopMovement = false;
}

void FishScript::ChooseDrift() {
    engine::Random& random = GetScene().GetRandom();
    nextPos = random.Range(0, 2) != 0 ? kDriftUp : kDriftDown;
    // Other rolls leave the flag as it was, so once set it stays until ExplosionAnim clears it.
    if (random.Range(0, 4) == 3) randomFishSelection = true;
}

void FishScript::SwimToward(engine::Transform& placement, engine::Vec2 target) const {
    // Callers pass a target one unit away, so the fraction is also the distance: speed 3 and a
    // frame of 0.02 s move 0.06 units. The clamp keeps a long frame from passing the target.
    const float step = std::clamp(speedFish * GetScene().GetTime().DeltaTime(), 0.0f, 1.0f);
    placement.SetLocalPosition(engine::Vec2::Lerp(placement.LocalPosition(), target, step));
}

void FishScript::StartMovementFish() {
    if (!ts) return;
    const float bound = GameControl::BoundsScreen;
    // Points into the skeleton, so writing through it turns the drawn fish. Without a skeleton it
    // is null and the left-swimming branch is taken.
    float* facing = SkeletonAnim ? &SkeletonAnim->GetSkeleton().scaleX : nullptr;
    engine::Vec2 position = ts->LocalPosition();
    engine::Vec2 target;
    // The turn shows from the next frame: this frame still swims the old way from the bound.
    if (facing && *facing != 1.0f) {
        // With a bound of 5, a fish at 5.1 is put back to 5 and faces left. The next frame tests
        // only the left bound, so the small step still made to the right cannot turn it twice.
        if (position.x > bound) {
            position = {bound, position.y};
            ts->SetLocalPosition(position);
            *facing = 1.0f;
            changeDirection = true;
        }
        target = position + engine::Vec2{1.0f, 0.0f};
    } else {
        if (position.x < -bound) {
            position = {-bound, position.y};
            ts->SetLocalPosition(position);
            if (facing) *facing = -1.0f;
            changeDirection = true;
        }
        target = position - engine::Vec2{1.0f, 0.0f};
    }
    SwimToward(*ts, target);
}

void FishScript::RandomFishMovementDiagonally() {
    if (changeDirection) {
        // A fish that does not drift also flips `nextPos`; the flag has to be cleared, or the
        // direction would change every frame.
        nextPos = NearlyEqual(nextPos, kDriftUp) ? kDriftDown : kDriftUp;
        changeDirection = false;
    }
    if (!randomFishSelection || !ts) return;
    const float bound = GameControl::BoundsScreenWithoutOffset;
    const float scale = ts->LocalScale().y;
    const engine::Vec2 position = ts->LocalPosition();
    // The margin of one vertical scale lets a fish drift until it is a little past the edge. The
    // step is 0.04 of 0.5, that is 0.02 units a frame.
    if (-bound - scale < position.x && position.x < bound + scale)
        ts->SetLocalPosition(engine::Vec2::Lerp(position, position + nextPos, kDriftFraction));
}

void FishScript::FillInTheData() {
    if (!FishData) {
        engine::Log::Warning("fish " + Name() + ": no catalogue entry to take the data from");
        return;
    }
    speedFish = static_cast<float>(FishData->FishSpeed);
    if (SkeletonAnim) SkeletonAnim->SetSkin(FishData->SkinName);
}

void FishScript::TheFishCaught(engine::Transform& placement) {
    StopMovement = true;
    CatchedFish = true;
    if (SkeletonAnim) {
        const float facing = SkeletonAnim->GetSkeleton().scaleX;
        const char* clip = nullptr;
        // Exact comparison works for the 1 and -1 that the turns assign; a skeleton with another
        // scale keeps its rotation and plays no clip.
        if (facing == 1.0f) {
            placement.SetLocalRotation(kCaughtTurn);
            clip = kCatchClip;
        } else if (facing == -1.0f) {
            placement.SetLocalRotation(-kCaughtTurn);
            clip = kCatchClipMirrored;
        }
        if (clip && AnimationOfCaughtFish) AnimationOfCaughtFish->Play(clip);
    }
    const bool rubbish = FishData && FishData->Type == FishType::TypeGarbage;
    // Rubbish hangs 0.2 below the parent's origin, a fish by its own horizontal scale, so a scale
    // of 0.5 gives y = -0.5. An object without a catalogue entry is placed like a fish.
    placement.SetLocalPosition(rubbish ? engine::Vec2{0.0f, -kCaughtRubbishDrop}
                                       : engine::Vec2{0.0f, -placement.LocalScale().x});
}

void FishScript::ExplosionAnim() {
    if (CurrentMeshRenderer) CurrentMeshRenderer->sortingOrder = kThrownSortingOrder;
    // Moved before the impulse, so the throw begins at (0, -2), with 10 upwards and between -5 and
    // 5 sideways.
    if (ts) ts->SetPosition(kThrowStart);
    const float side = GetScene().GetRandom().Range(-kThrowSideImpulse, kThrowSideImpulse);
    if (CurrentRgbody2d) CurrentRgbody2d->AddImpulse({side, kThrowUpImpulse});
    // The handle is kept so that OnDisable can stop the wait.
    resetSequence = StartSequence(ResetForce());
    randomFishSelection = false;
    if (SkeletonAnim && !FishAnimRot.empty()) {
        // Track 1 plays the throw once, beside whatever track 0 holds.
        engine::TrackEntry entry = SkeletonAnim->State().SetAnimation(1, FishAnimRot, false);
        entry.SetTimeScale(kThrowAnimationSpeed);
    }
}

engine::Sequence FishScript::ResetForce() {
    // The rest runs in a later frame.
    co_await engine::Seconds(kRestDelay);
    // Without this the speed left from the throw would carry the fish away from its resting place.
    if (CurrentRgbody2d) CurrentRgbody2d->SetVelocity({0.0f, 0.0f});
    if (CurrentMeshRenderer) CurrentMeshRenderer->sortingOrder = kRestingSortingOrder;
    if (ts) ts->SetPosition({0.0f, 0.0f});
    if (SkeletonAnim) {
        SkeletonAnim->State().ClearTrack(0);
        SkeletonAnim->State().ClearTrack(1);
    }
    // StopMovement stays set, so the fish does not swim until StartCatching.
    CatchedFish = false;
    // The sequence is ending by itself, so OnDisable must find no handle to stop.
    resetSequence = {};
}

}  // namespace game
