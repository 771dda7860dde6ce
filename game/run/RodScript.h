#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/run/DirectionRod.h"
#include "game/run/IEndCatchingListener.h"
#include "game/run/IStartCatchingListener.h"
#include "game/ui/EventHandler.h"

namespace engine {
class ClipPlayer;
class Collider2D;
class LineRenderer;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AudioManager;
class CheckCatch;
class DataManagerScript;
class GameDataScript;
class Swipe;
class TestInterfaceRegistration;
class UpgradeButtonsControl;
class WobboSkeletonAnim;

/// Moves the rod object (the line, with the hook as its child) through a run: down to the turning
/// depth computed from the sections and the line level, a short pause, a slow climb while the hook
/// catches, and, once the hook is full, a wait and a fast pull-out; at the surface it ends the run.
/// The surface is y = 0; the rod rests at the origin.
class RodScript : public engine::Component, public IStartCatсhingListener, public IEndCatchingListener {
public:
    // Found or taken at start.
    WobboSkeletonAnim* wobboSkeletonAnim = nullptr;
    AudioManager* audioManager = nullptr;
    engine::Transform* hookTs = nullptr;
    DataManagerScript* dataManager = nullptr;
    engine::Vec2 targetPosDown;
    engine::Vec2 targetPosUp;
    engine::Vec2 lrStartTopPosition;
    engine::Vec2 velocity;
    float distanceBtwObjs = 0.0f;
    bool isFollowing = false;
    bool pauseBeforePulling = false;
    engine::SequenceHandle followSequence;
    engine::Collider2D* hookCollider = nullptr;
    engine::Transform* ts = nullptr;
    engine::LineRenderer* lr = nullptr;
    float camOrthographicSize = 5.0f;
    Swipe* SwipeControl = nullptr;
    engine::Vec2 StartPosHook;

    // Configured with the scene.
    engine::Text* CaughtFishCounter = nullptr;
    float BrakingCoefficient = 1.0f;
    // Rates in units per second at the first line level; the descent's is high enough that its braked
    // step near the bottom never rounds to nothing (see data/scene.json).
    float SpeedOfTheThrowUp = 20.0f;
    float SpeedOfTheThrowDown = 15.0f;
    float SpeedOfTheDrift = 3.0f;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    UpgradeButtonsControl* UpgradeButtonsControlScript = nullptr;
    CheckCatch* CheckCatchScript = nullptr;

    DirectionRod Direction = DirectionRod::WithoutDirection;
    static inline int CurrentSection = 0;
    static inline int StepForDepth = 1;
    static inline float CurrentDepth = 0.0f;
    int AvailableNumberOfFish = 5;
    float AccelerationBottom = 1.0f;
    float AccelerationTop = 1.0f;
    float DesiredBrakingDistance = 4.0f;
    float RequiredDistanceTop = 4.0f;
    int LengthOfTheLine = 1;
    float TopPointSpeed = 3.0f;
    bool StartMovementRod = false;
    engine::ClipPlayer* TutorialSwipe = nullptr;
    engine::SpriteRenderer* CursorSpriteRend = nullptr;

    /// Puts the class-wide values back to their first-use state (a new play scene).
    static void ResetStatics();

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void StartCatching() override;
    void EndCatching() override;
    void LoadData();
    void ResetParameters();
    /// The world height at which the rod object turns in this run.
    float DepthCalculation() const;
    void StartCatchingEvent(engine::TrackEntry trackEntry, const engine::AnimationEvent& event);
    void EquipmentUpdate(EventHandler::Sender sender, const GameEventArgs& args);
    void StartFollow();
    void StopFollow();
    void MovementRod();
    /// The line's lower end to the hook: at its x, `distanceBtwObjs` above its centre.
    void PutLineOnHook();

    /// The turning depth walks one sub-step down per line upgrade (used by EquipmentUpdate).
    void AdvanceLineStep();

private:
    void Descend(engine::Vec2 position, float dt);
    void Climb(engine::Vec2 position, float dt);
    void Pull(engine::Vec2 position, float dt);
    void EndOfRun();
    void MoveTo(float y);
    engine::Sequence PauseAtTheDepth();
    engine::Sequence PauseBeforePulling();
    engine::Sequence FollowTopPoint();
    void PlaySound(const char* name, bool loop) const;
    void CopyFromRecord(const GameDataScript& record);
    /// Brings the loaded turning point and capacity back inside the sections and sensible bounds.
    static void KeepLoadedInRange(GameDataScript& record);

    bool m_bottomPauseStarted = false;
    bool m_pullWaitStarted = false;
    engine::ListenerId m_throwListener = 0;
};

}  // namespace game
