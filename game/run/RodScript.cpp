/*
 * Drives a fishing run from the cast to the surface. StartCatching resets the run and plays the
 * throw animation, whose event calls StartCatchingEvent to place the hook, work out the turning
 * depth and start the movement. Update then calls MovementRod each frame, which descends, climbs
 * while there is room for more fish, or pulls up once the capacity is reached. EndOfRun resets the
 * rod and notifies the listeners. Line and hook upgrades change the section, step and capacity,
 * which are mirrored in the saved record.
 */
#include "game/run/RodScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Text.h"
#include "game/collection/WindowNewFish.h"
#include "game/core/ConstantsManager.h"
#include "game/core/DataManagerScript.h"
#include "game/core/Rounding.h"
#include "game/core/SavedRange.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateSections.h"
#include "game/run/CheckCatch.h"
#include "game/run/GameEvents.h"
#include "game/run/Swipe.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/run/WobboSkeletonAnim.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

constexpr int kThrowTrack = 4;
constexpr int kPullOutTrack = 5;

// The clamped t keeps a long frame from overshooting: moving from -4 towards -3 with t = 1.5 ends
// at -3.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float Rounded(float value, int places) {
    return static_cast<float>(Rounding::ToPlaces(value, places));
}

}  // namespace

// These values are static and outlive a rod object. A CurrentDepth of zero also keeps the depth
// counter idle until a cast has computed a real depth.
void RodScript::ResetStatics() {
    CurrentSection = 0;
    StepForDepth = 1;
    CurrentDepth = 0.0f;
}

// The order matters: references come first because LoadData uses the data manager, and the resting
// positions of line and hook are recorded before a cast can move them.
void RodScript::Start() {
    engine::GameObject& self = GetGameObject();
    SwipeControl = self.Get<Swipe>();
    lr = self.Get<engine::LineRenderer>();
    ts = &GetTransform();
    if (CheckCatchScript) {
        hookTs = &CheckCatchScript->GetTransform();
        hookCollider = CheckCatchScript->HookCollider();
    }
    dataManager = DataManagerScript::Instance();
    audioManager = AudioManager::Instance();
    wobboSkeletonAnim = WobboSkeletonAnim::Instance;
    LoadData();
    // The subscription's handle is kept so that OnApplicationQuit can remove this listener, which
    // captures the rod.
    if (wobboSkeletonAnim && wobboSkeletonAnim->skeletonAnimation)
        m_throwListener = wobboSkeletonAnim->skeletonAnimation->State().OnEvent(
            [this](engine::TrackEntry entry, const engine::AnimationEvent& event) {
                StartCatchingEvent(entry, event);
            });
    // Only now: the re-announcement of the saved levels in LoadData must not move the turning depth.
    if (UpgradeButtonsControlScript)
        UpgradeButtonsControlScript->ProductToImprove.Add(
            EventHandler::Bind<&RodScript::EquipmentUpdate>(*this));
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()))
        camOrthographicSize = camera->orthographicSize;
    if (InterfaceRegistration) {
        InterfaceRegistration->RegisterStartCatching(this);
        InterfaceRegistration->RegisterEndCatching(this);
    }
    Direction = DirectionRod::WithoutDirection;
    if (lr) lrStartTopPosition = lr->GetPosition(0);
    if (hookTs) StartPosHook = hookTs->Position();
    // The gap between the line's lower end and the hook at rest. PutLineOnHook adds it back, so
    // the line keeps meeting the hook at the same place.
    if (lr && hookTs) distanceBtwObjs = lr->GetPosition(1).y - hookTs->Position().y;
    PutLineOnHook();
}

void RodScript::CopyFromRecord(const GameDataScript& record) {
    CurrentSection = record.currentSection;
    StepForDepth = record.stepForDepth;
    AvailableNumberOfFish = record.availableNumberOfFish;
    AccelerationTop = record.accelerationTop;
    AccelerationBottom = record.accelerationBottom;
    DesiredBrakingDistance = record.requiredDistance;
}

// The record is brought into range before it is copied, so the rod and the record start with the
// same values. Without a data manager the rod runs on a fresh record that is not kept.
void RodScript::LoadData() {
    if (!dataManager) {
        CopyFromRecord(GameDataScript::Fresh());
        return;
    }
    KeepLoadedInRange(dataManager->GameData);
    CopyFromRecord(dataManager->GameData);
    if (UpgradeButtonsControlScript) UpgradeButtonsControlScript->LoadTextData(dataManager->GameData);
}

void RodScript::KeepLoadedInRange(GameDataScript& record) {
    // One past the last section is where buying every level of a long line table ends.
    const int sections = static_cast<int>(GenerateSections::TotalSections.size());
    record.currentSection = SavedRange::Clamped(record.currentSection, 0, sections, "currentSection");
    // Steps count from 1. The inner maximum keeps the range valid if the number of updates is
    // zero.
    record.stepForDepth = SavedRange::Clamped(record.stepForDepth, 1,
                                              std::max(1, GenerateSections::NumberOfUpdates), "stepForDepth");
    record.availableNumberOfFish = SavedRange::Clamped(
        record.availableNumberOfFish, 0, std::numeric_limits<int>::max(), "availableNumberOfFish");
}

void RodScript::ResetParameters() {
    GameDataScript fresh = GameDataScript::Fresh();
    // Without a manager the reset works on the local record, so the rod still gets its starting
    // values.
    GameDataScript& record = dataManager ? dataManager->GameData : fresh;
    record.ResetParameters();
    CopyFromRecord(record);
}

void RodScript::OnApplicationQuit() {
    if (InterfaceRegistration) {
        InterfaceRegistration->UnregisterStartCatching(this);
        InterfaceRegistration->UnregisterEndCatching(this);
    }
    if (UpgradeButtonsControlScript)
        UpgradeButtonsControlScript->ProductToImprove.Remove(
            EventHandler::Bind<&RodScript::EquipmentUpdate>(*this));
    if (wobboSkeletonAnim && wobboSkeletonAnim->skeletonAnimation)
        wobboSkeletonAnim->skeletonAnimation->State().Unsubscribe(m_throwListener);
}

void RodScript::Update() {
    if (!StartMovementRod) return;
    MovementRod();
    if (!CaughtFishCounter) return;
    // Rebuilt only when it changes: the run's frames allocate nothing else.
    const std::string counter =
        std::to_string(CheckCatch::AmountCaught) + "/" + std::to_string(AvailableNumberOfFish);
    if (CaughtFishCounter->text != counter) CaughtFishCounter->text = counter;
}

// Prepares the run but does not move the rod; the movement waits for the event in the throw
// animation. The pause flags must be cleared here, or the next run would skip its waits at the
// bottom and before the pull.
void RodScript::StartCatching() {
    if (UpgradeButtonsControlScript)
        for (engine::GameObject* button : UpgradeButtonsControlScript->ActionButtonsGo)
            button->SetActive(false);
    pauseBeforePulling = false;
    m_bottomPauseStarted = false;
    m_pullWaitStarted = false;
    if (CheckCatchScript) CheckCatchScript->ShowNewFishPopup = false;
    if (hookTs) hookTs->SetPosition(StartPosHook);
    // Pull switches the collider off when the hook is full, so a new cast has to switch it on
    // again.
    if (hookCollider && !hookCollider->Enabled()) hookCollider->SetEnabled(true);
    if (wobboSkeletonAnim && wobboSkeletonAnim->skeletonAnimation)
        wobboSkeletonAnim->skeletonAnimation->State().SetAnimation(kThrowTrack, wobboSkeletonAnim->ThrowHook,
                                                                   false);
}

void RodScript::StartCatchingEvent(engine::TrackEntry /*trackEntry*/, const engine::AnimationEvent& event) {
    // The listener receives the events of the whole skeleton, so others are filtered out by name.
    if (!wobboSkeletonAnim || event.name != wobboSkeletonAnim->EventThrowHook) return;
    Direction = DirectionRod::DirectionBottom;
    StartMovementRod = true;
    // Must come before DepthCalculation, which reads the hook's height.
    if (hookTs) hookTs->SetPosition({hookTs->Position().x, -static_cast<float>(LengthOfTheLine)});
    StartFollow();
    CurrentDepth = DepthCalculation();
    engine::Log::Info("Current depth " + std::to_string(CurrentDepth));
    if (AudioManager::IsOn(ConstantsManager::SOUND_KEY)) {
        PlaySound("WaterSplash", false);
        PlaySound("Underwater", true);
        PlaySound("Bubble", true);
    }
}

// Finds the height at which the rod turns, from the current section and the step within it. The
// result is for the rod, not the hook, so the hook's own height is taken out.
float RodScript::DepthCalculation() const {
    const auto& sections = GenerateSections::TotalSections;
    const int steps = GenerateSections::NumberOfUpdates;
    if (CurrentSection < 0 || static_cast<std::size_t>(CurrentSection) >= sections.size() || steps <= 0 ||
        !hookTs) {
        // A line level beyond the sections would send the hook to an undefined depth: it turns where it
        // lands instead, and the log says why.
        engine::Log::Error("no section " + std::to_string(CurrentSection) +
                           " to turn in; the hook turns where it is");
        return ts ? ts->Position().y : 0.0f;
    }
    const engine::GameObject& section = *sections[static_cast<std::size_t>(CurrentSection)];
    const float y = section.GetTransform().Position().y;
    const float h = GenerateSections::SectionHeight();
    const float hookY = hookTs->Position().y;
    const float hookScale = hookTs->LossyScale().y;
    // With a section at y = -20, height 10, 5 steps, step 2, the hook at -3 and a scale of 1, this
    // is -20 - 4 + 3 + 0.5 = -20.5.
    return y - (h / static_cast<float>(steps)) * static_cast<float>(StepForDepth) - hookY + 0.5f * hookScale;
}

// A hook upgrade carries the new capacity as its number, whereas a coil upgrade moves the line one
// step per notification whatever its number. Repeating a coil notification therefore deepens the
// line again.
void RodScript::EquipmentUpdate(EventHandler::Sender /*sender*/, const GameEventArgs& args) {
    const UpgradeItems* item = args.ObjectAs<UpgradeItems>();
    if (!item) {
        engine::Log::Error("RodScript: an upgrade notification without an upgrade line");
        return;
    }
    if (*item == UpgradeItems::Hook) {
        AvailableNumberOfFish = args.intParam.value_or(AvailableNumberOfFish);
        if (dataManager) dataManager->GameData.availableNumberOfFish = AvailableNumberOfFish;
    } else if (*item == UpgradeItems::Coil) {
        AdvanceLineStep();
    }
}

// Moves to the next step and, after the last one, to step 1 of the next section. With 5 steps,
// section 2 step 5 becomes section 3 step 1. Once the section index equals the number of sections,
// further upgrades change nothing.
void RodScript::AdvanceLineStep() {
    const int steps = GenerateSections::NumberOfUpdates;
    if (CurrentSection < static_cast<int>(GenerateSections::TotalSections.size())) {
        StepForDepth += 1;
        if (StepForDepth > steps) {
            StepForDepth = 1;
            CurrentSection += 1;
            engine::Log::Info("Current sect " + std::to_string(CurrentSection));
        }
    }
    if (dataManager) {
        dataManager->GameData.currentSection = CurrentSection;
        dataManager->GameData.stepForDepth = StepForDepth;
    }
    // True one step before the end of a section: with 5 steps, at step 4.
    if (steps == StepForDepth + 1 && GameEvents::Instance) {
        GameEvents::Instance->EventGenerateNewSection();
        GameEvents::Instance->EventGenerateFishToSubS();
    }
}

void RodScript::EndCatching() {
    if (AudioManager::IsOn(ConstantsManager::SOUND_KEY)) PlaySound("FishingReel", false);
    if (!wobboSkeletonAnim || !wobboSkeletonAnim->skeletonAnimation) return;
    engine::AnimationState& state = wobboSkeletonAnim->skeletonAnimation->State();
    // Throw and pull-out use separate tracks, so the throw is cleared before the other starts.
    state.ClearTrack(kThrowTrack);
    engine::TrackEntry pullOut = state.SetAnimation(kPullOutTrack, wobboSkeletonAnim->PoolOffHook, false);
    WobboSkeletonAnim* fisherman = wobboSkeletonAnim;
    if (CheckCatchScript && CheckCatchScript->ShowNewFishPopup && CheckCatchScript->NewFishWindow) {
        // A species never caught before: its pop-up comes first and opens the sell dialog itself.
        WindowNewFish* popup = CheckCatchScript->NewFishWindow;
        // The handler is attached to this one track entry, so the choice of window is made afresh
        // for each run.
        pullOut.OnEvent([popup](engine::TrackEntry entry, const engine::AnimationEvent& event) {
            popup->ShowNewFishPopup(entry, event);
        });
        return;
    }
    pullOut.OnEvent([fisherman](engine::TrackEntry entry, const engine::AnimationEvent& event) {
        fisherman->PopupWindow(entry, event);
    });
}

void RodScript::StartFollow() {
    isFollowing = true;
    followSequence = StartSequence(FollowTopPoint());
}

void RodScript::StopFollow() {
    // The flag ends the loop's condition as well as the sequence being stopped.
    isFollowing = false;
    StopSequence(followSequence);
}

// Direction selects the movement for this frame. On the way up the comparison with the capacity is
// repeated each frame, so a climb turns into a pull as soon as the hook is full. The line is
// redrawn last, after the positions have changed.
void RodScript::MovementRod() {
    const engine::Vec2 position = ts->Position();
    const float dt = GetScene().GetTime().DeltaTime();
    switch (Direction) {
        case DirectionRod::DirectionBottom:
            Descend(position, dt);
            break;
        case DirectionRod::DirectionTop:
            if (CheckCatch::AmountCaught < AvailableNumberOfFish)
                Climb(position, dt);
            else
                Pull(position, dt);
            break;
        case DirectionRod::WithoutDirection:
            break;
    }
    PutLineOnHook();
}

void RodScript::PutLineOnHook() {
    if (lr && hookTs) lr->SetPosition(1, hookTs->Position() + engine::Vec2{0.0f, distanceBtwObjs});
}

void RodScript::Descend(engine::Vec2 position, float dt) {
    const float distance = Rounded(std::fabs(CurrentDepth - position.y), 1);
    // Slows the rod near the turning depth: 2 units away with a braking distance of 5 gives 0.4. A
    // distance rounded to zero is left out, since a coefficient of zero would stop the rod short
    // of its turn.
    if (distance > 0.0f && distance < DesiredBrakingDistance)
        BrakingCoefficient = distance / DesiredBrakingDistance;
    targetPosDown = {position.x, position.y - AccelerationBottom};
    const float next = Rounded(
        Lerp(position.y, position.y - AccelerationBottom, SpeedOfTheThrowDown * dt * BrakingCoefficient), 2);
    // Heights fall on the way down, so this holds while the next step does not pass the turning
    // depth. A step that would pass it is not taken; the pause starts instead, and the flag keeps
    // later frames from starting it again.
    if (CurrentDepth <= next) {
        MoveTo(next);
    } else if (!m_bottomPauseStarted) {
        m_bottomPauseStarted = true;
        StartSequence(PauseAtTheDepth());
    }
}

void RodScript::Climb(engine::Vec2 position, float dt) {
    targetPosDown = {position.x, position.y + 1.0f};
    const float distance = Rounded(std::fabs(CurrentDepth - (position.y + 1.0f)), 1);
    // Speeds the rod up again after the turn, from the reduced coefficient left by Descend.
    // Measuring from one unit above the rod keeps the distance from being zero at the turn: a
    // distance of 1 with RequiredDistanceTop at 4 gives 0.25. Once the coefficient reaches 1 it is
    // no longer updated.
    if (distance < DesiredBrakingDistance && BrakingCoefficient < 1.0f)
        BrakingCoefficient = distance / RequiredDistanceTop;
    const float next = Lerp(position.y, position.y + 1.0f, SpeedOfTheDrift * dt * BrakingCoefficient);
    // The surface is at height zero, so a step that would rise above it ends the run.
    if (next > 0.0f)
        EndOfRun();
    else
        MoveTo(next);
}

void RodScript::Pull(engine::Vec2 position, float dt) {
    // A full hook must not catch more during the wait and the way up.
    if (hookCollider) hookCollider->SetEnabled(false);
    if (CheckCatch::AmountCaught > AvailableNumberOfFish) {
        // Several fish can be hooked before the rod reacts. With 12 caught and room for 10, the
        // last 2 are dropped. Setting the count to exactly the capacity keeps MovementRod in this
        // branch and makes the trim run once.
        const int excess = CheckCatch::AmountCaught - AvailableNumberOfFish;
        CheckCatch::AmountCaught = AvailableNumberOfFish;
        if (CheckCatchScript) CheckCatchScript->RemoveUnnecessary(excess);
    }
    if (!m_pullWaitStarted) {
        m_pullWaitStarted = true;
        StartSequence(PauseBeforePulling());
    }
    // The rod hangs still until PauseBeforePulling sets the flag.
    if (!pauseBeforePulling) return;
    targetPosUp = {position.x, position.y + AccelerationTop};
    // No braking coefficient here: the pull runs at full speed up to the surface.
    const float next = Lerp(position.y, position.y + AccelerationTop, SpeedOfTheThrowUp * dt);
    if (next > 0.0f)
        EndOfRun();
    else
        MoveTo(next);
}

void RodScript::MoveTo(float y) {
    ts->SetPosition({ts->Position().x, y});
}

// Puts the rod, hook and line back at rest and stops the movement before notifying the listeners,
// so they find the run already finished. The haul is walked last, and objects that are gone or
// hidden are skipped.
void RodScript::EndOfRun() {
    ts->SetPosition({0.0f, 0.0f});
    // Reeled in: the hook hangs under the rod's tip again, where the line ends, until the next cast.
    if (hookTs) hookTs->SetPosition(StartPosHook);
    StartMovementRod = false;
    Direction = DirectionRod::WithoutDirection;
    // The next descent starts at full speed; otherwise it would inherit the last braking value.
    BrakingCoefficient = 1.0f;
    targetPosDown = targetPosUp = {};
    // FollowTopPoint has moved the upper end during the run, so it goes back to the position
    // recorded in Start.
    if (lr) lr->SetPosition(0, lrStartTopPosition);
    PutLineOnHook();
    StopFollow();
    if (InterfaceRegistration) InterfaceRegistration->NotifyEndCatching();
    if (!CheckCatchScript) return;
    for (const engine::Ref<FishScript>& hooked : CheckCatchScript->ListFishesWithInfo)
        if (FishScript* fish = hooked.Get(); fish && fish->GetGameObject().ActiveInHierarchy())
            fish->ExplosionAnim();
}

// Waits a quarter of a second at the bottom, then turns the rod upwards. In the tutorial the
// direction is cleared instead, so the rod stays at the depth while the swipe hint is shown.
engine::Sequence RodScript::PauseAtTheDepth() {
    co_await engine::Seconds(0.25);
    const bool tutorial = dataManager && dataManager->GameData.Tutorial;
    if (tutorial) {
        Direction = DirectionRod::WithoutDirection;
        if (CursorSpriteRend) CursorSpriteRend->GetGameObject().SetActive(true);
        if (TutorialSwipe) TutorialSwipe->Play("SwipeTip");
        co_return;
    }
    Direction = DirectionRod::DirectionTop;
    if (CheckCatchScript && CheckCatchScript->DownEffect) CheckCatchScript->DownEffect->Stop();
    if (CheckCatchScript && CheckCatchScript->UpEffect) CheckCatchScript->UpEffect->Play();
}

engine::Sequence RodScript::PauseBeforePulling() {
    co_await engine::Seconds(1.2);
    // Pull checks this flag each frame and starts moving on the first one that finds it set.
    pauseBeforePulling = true;
    engine::Log::Info("OuT OFF");
}

// Runs once per frame during a run. The line's upper end stays at the top of the camera's half
// height above the rod and drifts sideways towards the lower end.
engine::Sequence RodScript::FollowTopPoint() {
    while (isFollowing) {
        if (lr) {
            const float dt = GetScene().GetTime().DeltaTime();
            engine::Vec2 top = lr->GetPosition(0);
            // A damped follow with no smoothing lands on its target at once.
            top.y = ts->Position().y + camOrthographicSize;
            const float bottomX = lr->GetPosition(1).x;
            // The step shrinks with the gap, so the drift eases out: a gap of 2 at speed 3 and
            // 0.02 s allows 0.12. The clamp below stops a long frame from passing the lower end.
            const float maxStep = std::fabs(bottomX - top.x) * TopPointSpeed * dt;
            const float gap = bottomX - top.x;
            top.x += std::clamp(gap, -maxStep, maxStep);
            lr->SetPosition(0, top);
        }
        co_await engine::NextFrame();
    }
}

// Does not look at the sound setting; callers check it first.
void RodScript::PlaySound(const char* name, bool loop) const {
    if (audioManager) audioManager->PlaySound(name, loop);
}

}  // namespace game
