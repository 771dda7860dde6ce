#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/sequence/Sequence.h"
#include "game/core/PropertyTypeForAchiev.h"
#include "game/rewards/PropertiesForAchiev.h"

#include <string>
#include <vector>

namespace engine {
class AnimationState;
}

namespace game {

class AchievementData;
class DataManagerScript;
class WindowAchievements;

/// The achievements: the definitions read from their table at start-up, and their saved progress in
/// the achievement record, one record entry per definition, matched by kind. A report of a value
/// gives every unreached tier of its kind that value as progress, and reaches a tier whose needed
/// value it equals exactly. A tier reached in the record announces itself on the home-screen icon
/// (`iconAnimation`) until the achievement window has been seen: the icon loops its active animation
/// on track 0 and plays its alert on track 1 every 5 to 10 seconds; once the window has been seen
/// and closed it rests (track 1, idle).
class AchievementManager : public engine::Component {
public:
    static constexpr const char* AchievementsActiveAnim = "AchievementsActiveAnim";
    static constexpr const char* AchievementsIdle = "AchievementsIdle";

    static inline AchievementManager* Instance = nullptr;

    static constexpr int kActiveTrack = 0;
    static constexpr int kAlertTrack = 1;
    static constexpr int kIdleTrack = 2;
    static constexpr float kAlertPauseMin = 5.0f;
    static constexpr float kAlertPauseMax = 10.0f;

    /// The icon's animation state (of the window's skeleton), taken before the first frame.
    engine::AnimationState* animationState = nullptr;
    WindowAchievements* windowAchievements = nullptr;

    AchievementData* achievData = nullptr;
    DataManagerScript* DataManager = nullptr;
    /// Completed achievements: those of earlier launches (from the record) and of this one.
    int countCompletedAchiev = 0;
    std::vector<PropertiesForAchiev> Definitions;
    /// The icon's looping animation: active while a reached tier has not been seen.
    std::string iconAnimation = AchievementsIdle;

    /// Reports a new value of `kind` to the one model of the scene (none: nothing happens).
    static void SetValue(PropertyTypeForAchiev kind, int value);
    /// The progress of the first unreached tier of `kind`; 0 if there is none.
    int GetOldValue(PropertyTypeForAchiev kind) const;
    void AddValue(PropertyTypeForAchiev kind, int amount);
    /// The last reward of `count` achievements has been taken.
    void AllAchievCollected(int count);
    void ClearAchievProgress();

    /// The window has been closed: the icon stops and rests.
    void PlayIconIdle();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Makes `record` hold one entry per definition, with the definition's needed values; saved tiers
    /// that no longer match are logged and start again.
    static void AlignRecord(const std::vector<PropertiesForAchiev>& definitions, AchievementData& record);

private:
    void Load();
    void Report(PropertyTypeForAchiev kind, int value);
    void Announce();
    void PlayIcon(std::string WindowAchievements::*animation, int track, bool loop);
    void EmptyIconTrack(int track);
    engine::Sequence AlertLoop();

    /// The pauses between alerts draw from their own generator: the scene's would shift every fish
    /// placed after them, and a run would no longer replay with its seed alone.
    engine::Random m_alertPauses;
};

}  // namespace game
