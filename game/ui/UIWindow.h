#pragma once

#include "engine/sequence/Sequence.h"
#include "game/ui/EventHandler.h"
#include "game/ui/StateMachine.h"
#include "game/ui/WindowAnimationType.h"
#include "game/ui/WindowStates.h"

#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class ClipPlayer;
class Drawable;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The base of every pop-up window: runs the life cycle Initialization -> Inactive -> OpenAnimation ->
/// Active (-> Holded) -> CloseAnimation -> Inactive, obeys the bus requests addressed to its `id` only in
/// the states that listen for them, and reports "WindowOpened"/"WindowClosed" on the bus. Set the fields
/// before the object awakes; the window component itself is ticked whether its content is shown or not.
class UIWindow : public StateMachine {
public:
    std::string id;
    /// The open animation runs only when set.
    bool isBlockingInputOnOpenAndClose = true;
    bool openedOnStart = false;
    /// What is shown, hidden, scaled and faded; the window's own object when left null.
    engine::GameObject* windowObject = nullptr;
    /// A full-screen object outside the content (null if none), shown exactly while the window keeps taps
    /// from what lies behind it (KeepsTapsFromBehind): the content is too small to do so while it scales.
    engine::GameObject* inputBlocker = nullptr;
    AnimationType animationType = AnimationType::Default;
    /// While active, a press outside the window's hit box closes it.
    bool closeOnMissClick = false;
    /// The content stays shown while the window is held.
    bool turnOnInHoldState = false;
    std::string parentWindowID;
    /// Earliest game time (seconds) at which an animation state may end.
    float timeToSwitch = 0.0f;
    /// An animation is running; the animation states wait while it is set.
    bool isAnimated = false;
    /// Their alpha follows the opening animation.
    std::vector<engine::Image*> images;
    /// Sprites whose alpha follows the opening animation.
    std::vector<engine::SpriteRenderer*> materials;
    /// Kept for scenes that list them; the window does not use them.
    std::vector<engine::Drawable*> renderers;
    /// The clip player on the window's object (null if none): "Open" and "Close" clips.
    engine::ClipPlayer* animator = nullptr;
    /// The hit box of the miss-click test (null if none); enabled exactly while `Active`.
    engine::BoxCollider2D* boxColl = nullptr;

    const std::string& ID() const { return id; }
    const std::string& ParentWindowID() const { return parentWindowID; }
    WindowStates CurrentWindowState() const { return static_cast<WindowStates>(CurrentStateIndex()); }
    /// While open, and while opening and closing when `isBlockingInputOnOpenAndClose` is set, no tap may
    /// reach what lies behind the window; a held window blocks while its content stays shown.
    bool KeepsTapsFromBehind() const;

    /// The window that shows `content`: the nearest one on it or above it, or null.
    static const UIWindow* OwningWindow(const engine::GameObject& content);
    /// A content object left shown in the scene is enabled once at start-up, before its window has
    /// hidden it: only an enable while its window opens, is active or held is a real showing.
    static bool ShownByItsWindow(const engine::GameObject& content);

    void StopAnim() { isAnimated = false; }
    void SetAnimating(bool flag) { isAnimated = flag; }
    /// Fills `images` and `materials` with every one under the content, inactive ones included.
    void GetContent();

    /// The creation step: finds the clip player, fills the table, enters `Initialization`, then finds the
    /// box collider. Derived windows that extend it call this one first.
    void Awake() override;
    void OnDestroy() override;

    virtual void Handler_OpenWindow(EventHandler::Sender sender, const GameEventArgs& e);
    virtual void Handler_CloseWindow(EventHandler::Sender sender, const GameEventArgs& e);
    void Handler_HoldWindow(EventHandler::Sender sender, const GameEventArgs& e);
    virtual void Handler_ResumeWindow(EventHandler::Sender sender, const GameEventArgs& e);

protected:
    void SetState(int index) override;
    void InitializeMachine() override;
    /// Closes the window when the primary pointer is held outside its hit box.
    virtual void CheckMissClick();
    void CloseThisWindow();
    /// Asks the window manager to open this window and records `entry` in the back-key list (once).
    void OpenRecording(const std::string& entry);
    /// Asks the window manager to close this window and removes `entry` from the back-key list.
    void CloseRemoving(const std::string& entry);

    virtual void InitializationStateInitHandler();
    virtual void InitializationStateUpdateHandler();
    virtual void InactiveStateInitHandler();
    virtual void InactiveStateCloseHandler();
    virtual void OpenAnimationStateInitHandler();
    virtual void OpenAnimationStateUpdateHandler();
    virtual void OpenAnimationStateCloseHandler();
    virtual void ActiveStateInitHandler();
    virtual void ActiveStateCloseHandler();
    virtual void ActiveStateUpdateHandler();
    virtual void HoldedStateInitHandler();
    virtual void HoldedStateCloseHandler();
    virtual void CloseAnimationStateInitHandler();
    virtual void CloseAnimationStateUpdateHandler();
    virtual void CloseAnimationStateCloseHandler();

private:
    void SetState(WindowStates state) { SetState(static_cast<int>(state)); }
    /// True when the request names this window; warns when it does not come from the window manager.
    bool IsForMe(EventHandler::Sender sender, const GameEventArgs& e) const;
    void Notify(const std::string& type);
    void ShowContent(bool shown);
    void ScaleContent(float scale);
    void SetAlpha(float alpha);
    float GameTime() const;
    engine::Sequence ShowSequence();
    engine::Sequence HideSequence();
};

}  // namespace game
