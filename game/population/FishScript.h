#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/population/FishDataScript.h"
#include "game/run/IStartCatchingListener.h"

#include <memory>
#include <string>

namespace engine {
class CapsuleCollider2D;
class ClipPlayer;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class DataManagerScript;
class TestInterfaceRegistration;

/// The behaviour of one fish in the water: swims left and right between the screen bounds (one fish
/// in four also drifts up and down), poses under the hook when caught, and is thrown up at the end of
/// a run and brought back to rest a second later. Created dormant (collider off, skeleton paused,
/// body kinematic); the sections wake it and put it to sleep. The scene values (`FishAnim`,
/// `FishAnimRot`, `SkeletonAnim`, `AnimationOfCaughtFish`, `InterfaceRegistration`, `FishData`) must
/// be set before the object awakes.
class FishScript : public engine::Component, public IStartCatсhingListener {
public:
    static constexpr const char* kCatchClip = "FishCatchAnim";
    static constexpr const char* kCatchClipMirrored = "FishCatchAnimR";
    static constexpr int kThrownSortingOrder = 43;
    static constexpr int kRestingSortingOrder = 30;

    DataManagerScript* dataManager = nullptr;
    engine::Transform* ts = nullptr;
    /// Vertical drift per step, (0, 0.5) or (0, -0.5); the world is planar, so there is no depth.
    engine::Vec2 nextPos{0.0f, 0.5f};
    bool randomFishSelection = false;
    bool changeDirection = false;
    /// The fish hangs on the hook, or is being thrown at the end of the run.
    bool CatchedFish = false;
    /// The renderer of the object: the skeleton draws the fish and carries its sorting order.
    engine::SkeletonAnimation* CurrentMeshRenderer = nullptr;
    FishScript* CurrentFishScrip = nullptr;
    engine::CapsuleCollider2D* CurrentCollider = nullptr;
    engine::Rigidbody2D* CurrentRgbody2d = nullptr;

    /// Holds the clips `kCatchClip` and `kCatchClipMirrored`.
    engine::ClipPlayer* AnimationOfCaughtFish = nullptr;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    std::string FishAnim;
    std::string FishAnimRot;
    /// Its skeleton's horizontal scale is the facing: 1 swims left, -1 swims right.
    engine::SkeletonAnimation* SkeletonAnim = nullptr;
    std::shared_ptr<FishDataScript> FishData;
    bool StopMovement = false;
    /// Local units per second.
    float speedFish = 0.0f;
    engine::SequenceHandle resetSequence;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void StartCatching() override;

    /// Speed from `FishData.FishSpeed` and the skeleton's skin from `FishData.SkinName`. Called on a
    /// template before an object is made from it, so only objects made afterwards show the skin.
    void FillInTheData();
    /// Stops the fish and poses it in its new parent, the hook's box; `placement` is its own transform.
    void TheFishCaught(engine::Transform& placement);
    /// Throws the caught fish up from below the boat; it comes to rest one second later.
    void ExplosionAnim();

protected:
    /// One frame of horizontal swimming, turning at the screen bounds.
    virtual void StartMovementFish();
    /// One frame of vertical drift, for the fish that drift.
    void RandomFishMovementDiagonally();
    void ChooseDrift();
    /// Moves the local position one frame toward `target` at `speedFish`.
    void SwimToward(engine::Transform& placement, engine::Vec2 target) const;

private:
    engine::Sequence ResetForce();
    void Unregister();
};

}  // namespace game
