#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/run/IEndCatchingListener.h"

#include <cstdint>
#include <vector>

namespace engine {
class AnimationState;
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class AquariumControl;
class CheckCatch;
class MuseumButton;
class TestInterfaceRegistration;
class WindowMuseum;
class GameDataScript;

/// The museum's model and tab logic. After every run it opens the tiles of species caught for the
/// first time and advertises them until their tab has been looked at: a badge on each new tile, a
/// mark on the tab's button and the home-screen icon, which loops its active animation with an alert
/// every 5 to 10 seconds.
class MuseumControl : public engine::Component, public IEndCatchingListener {
public:
    /// The selected tab.
    enum class MuseumClickState : std::int32_t { Regular = 0, Rare = 1, OceanRubbish = 2 };

    static inline MuseumControl* I = nullptr;
    /// Raised when a species' description closes: the tab buttons respond again.
    static inline engine::ListenerList<> ActivateColliders;
    /// Raised when a tile is tapped: the tab buttons stop responding while its description shows.
    static inline engine::ListenerList<> DeActivateColliders;
    /// Per tab: the view has already been scrolled to the tab's new tiles. True until loaded.
    static inline bool IsTheRegularFishViewed = true;
    static inline bool IsTheRareFishViewed = true;
    static inline bool IsTheRubbishFishViewed = true;

    static constexpr float kAlertPauseMin = 5.0f;
    static constexpr float kAlertPauseMax = 10.0f;

    /// The museum icon's animation state.
    engine::AnimationState* museumAnimationState = nullptr;
    game::WindowMuseum* windowMuseum = nullptr;
    /// The tab buttons' tap targets: regular, rare, rubbish.
    std::vector<engine::Button*> museumSwitchButtons;
    engine::ScrollRect* RegularScroll = nullptr;
    engine::ScrollRect* RareScroll = nullptr;
    engine::ScrollRect* OceanScroll = nullptr;
    MuseumButton* RegularFishBttn = nullptr;
    MuseumButton* RareFishBttn = nullptr;
    MuseumButton* OceanRubbishBttn = nullptr;
    /// The tabs' contents; while the museum is open exactly one of them is active.
    engine::GameObject* RegularObj = nullptr;
    engine::GameObject* RareObj = nullptr;
    engine::GameObject* RubbishObj = nullptr;
    bool RepeatAlertAnim = false;
    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    game::CheckCatch* CheckCatch = nullptr;
    /// The tiles of each tab; the tile of species k stands at position k.
    std::vector<AquariumControl*> ListRegularAqua;
    std::vector<AquariumControl*> ListRareAqua;
    std::vector<AquariumControl*> ListOceanRubbish;
    MuseumClickState LastClickState = MuseumClickState::Regular;

    GameDataScript* GameData() const { return m_gameData; }
    /// Every play scene starts from "viewed" until the record says otherwise.
    static void ResetClassState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void EndCatching() override;

    void ClickRegularBttn() { SelectTab(MuseumClickState::Regular); }
    void ClickRareBttn() { SelectTab(MuseumClickState::Rare); }
    void ClickOceanRubbish() { SelectTab(MuseumClickState::OceanRubbish); }
    void TurnOffColliders();
    void TurnOnColliders();
    /// Restores tiles, badges, marks and the icon from the game state.
    void LoadDataMuseum();
    /// The museum's part of closing it: contents hidden, the last tab's marks and badges gone, the icon
    /// idle when nothing is left to look at.
    void CloseTabs();

    /// The pieces of one tab.
    struct Tab {
        MuseumClickState state;
        MuseumButton* button;
        engine::ScrollRect* scroll;
        engine::GameObject* content;
        std::vector<AquariumControl*>* tiles;
        bool* viewed;
    };
    Tab TabOf(MuseumClickState state);
    static bool& ViewedFlag(MuseumClickState state);
    /// The record's lists of one kind: caught ids and ids not viewed yet (null before the first frame).
    std::vector<int>* CaughtIds(MuseumClickState state) const;
    std::vector<int>* NotViewedIds(MuseumClickState state) const;
    static constexpr MuseumClickState kTabs[] = {MuseumClickState::Regular, MuseumClickState::Rare,
                                                 MuseumClickState::OceanRubbish};
    static const char* TabName(MuseumClickState state);

private:
    void SelectTab(MuseumClickState state);
    void LeaveTab(Tab& tab);
    /// Marks the tab as holding new tiles (its mark, the icon's alert, a scroll target).
    void Advertise(Tab& tab, const std::vector<int>& notViewed);
    /// The tile of species `id` by its position, or null (logged) when the list is too short.
    static AquariumControl* TileAt(Tab& tab, int id);
    static AquariumControl* TileWithId(Tab& tab, int id);
    void PlayIconActive();
    void SaveFlags();
    engine::Sequence MuseumAnimRepeatWithDelay();
    void Subscribe(bool subscribe);

    GameDataScript* m_gameData = nullptr;
    engine::ListenerId m_activateListener = 0;
    engine::ListenerId m_deactivateListener = 0;
};

}  // namespace game
