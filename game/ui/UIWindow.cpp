/*
 * Drives a window through its states, from Initialization to Inactive or Active and on through the
 * animations and Holded. Inactive, Active and Holded subscribe on entry to just the bus requests
 * they can answer and unsubscribe when left, so a request that does not fit the state finds no
 * listener. The request handlers filter by id in IsForMe and then call SetState; entering Active
 * or Inactive reports back over the bus. An animation state is left from its update handler, once
 * its timer is due and isAnimated is clear.
 */
#include "game/ui/UIWindow.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Awaiters.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace game {

namespace {

constexpr float kAnimationSeconds = 0.3f;
constexpr float kAnimationSpeed = 3.0f;
// The small end of both animations: growth starts at it, and shrinking stops once the scale falls
// below it.
constexpr float kMinimumScale = 0.01f;

/// The sender is an untyped pointer on the bus, so its address is the only text form it has.
std::string SenderText(EventHandler::Sender sender) {
    return sender ? sender->GetGameObject().Name() : "null";
}

// Walks depth first, taking an object's own matches before its children's. It only appends, so the
// caller must empty the list first. The pointers do not own the components.
template <typename T>
void Collect(engine::GameObject& object, std::vector<T*>& into) {
    for (const auto& component : object.Components())
        if (auto* match = dynamic_cast<T*>(component.get())) into.push_back(match);
    for (const engine::Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), into);
}

// Clamping first keeps the cast within a byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t AlphaByte(float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UIWindow::Awake() {
    animator = GetGameObject().Get<engine::ClipPlayer>();
    if (animator) {
        // Our clips cannot call back into the window, so the end of "Open" or "Close" stands for the
        // clip's own call to StopAnim.
        animator->OnFinished([this](std::string_view clip) {
            if (clip == "Open" || clip == "Close") StopAnim();
        });
    }
    // The table must exist before the first SetState, which ignores an index outside it.
    InitializeMachine();
    SetState(WindowStates::Initialization);
    // The collider is fetched after the first transition, so SetState could not set it then and
    // its starting value is set here.
    boxColl = GetGameObject().Get<engine::BoxCollider2D>();
    if (boxColl) boxColl->SetEnabled(CurrentWindowState() == WindowStates::Active);
}

// All four requests are dropped whatever the state, since the ones subscribed at this moment
// depend on it.
void UIWindow::OnDestroy() {
    // The bus outlives the window; a destroyed window must not stay subscribed.
    EventManager_Window::Unsubscribe(EventManager_Window::OPEN_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_OpenWindow>(*this));
    EventManager_Window::Unsubscribe(EventManager_Window::CLOSE_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_CloseWindow>(*this));
    EventManager_Window::Unsubscribe(EventManager_Window::HOLD_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_HoldWindow>(*this));
    EventManager_Window::Unsubscribe(EventManager_Window::RESUME_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_ResumeWindow>(*this));
}

// The search starts at the content object itself, so a window's own object belongs to that window,
// and with nested windows the nearest one wins.
const UIWindow* UIWindow::OwningWindow(const engine::GameObject& content) {
    for (const engine::Transform* t = &content.GetTransform(); t; t = t->Parent())
        if (const UIWindow* window = t->GetGameObject().Get<UIWindow>()) return window;
    return nullptr;
}

// Content outside any window counts as shown. A closing window already counts as not showing its
// content, even while that content is still shrinking.
bool UIWindow::ShownByItsWindow(const engine::GameObject& content) {
    const UIWindow* window = OwningWindow(content);
    if (!window) return true;
    const WindowStates state = window->CurrentWindowState();
    return state == WindowStates::OpenAnimation || state == WindowStates::Active ||
           state == WindowStates::Holded;
}

// Clearing first lets this be called again without duplicates. The lists are a snapshot, so
// children added later are missing until the next call. Before windowObject is set, the window's
// own object is searched.
void UIWindow::GetContent() {
    engine::GameObject& content = windowObject ? *windowObject : GetGameObject();
    images.clear();
    materials.clear();
    Collect(content, images);
    Collect(content, materials);
}

bool UIWindow::KeepsTapsFromBehind() const {
    switch (CurrentWindowState()) {
        case WindowStates::OpenAnimation:
        case WindowStates::CloseAnimation:
            return isBlockingInputOnOpenAndClose;
        case WindowStates::Active:
            return true;
        // A held window blocks taps only if its content stays visible; otherwise an unseen window
        // would swallow them.
        case WindowStates::Holded:
            return turnOnInHoldState;
        default:
            return false;
    }
}

void UIWindow::SetState(int index) {
    // The base call comes first because it changes the current state and runs the handlers;
    // KeepsTapsFromBehind below must see the new state.
    StateMachine::SetState(index);
    if (boxColl) boxColl->SetEnabled(index == static_cast<int>(WindowStates::Active));
    if (inputBlocker) inputBlocker->SetActive(KeepsTapsFromBehind());
}

void UIWindow::InitializeMachine() {
    using Handler = State::StateHandler;
    // Slots come first, because InitializeState rejects an index outside the table. The handlers
    // keep a plain pointer to this window, which owns the table and so outlives them. An empty
    // pair of braces leaves that callback out.
    CreateStates<WindowStates>();
    InitializeState(
        static_cast<int>(WindowStates::Initialization),
        Handler::Bind<&UIWindow::InitializationStateInitHandler>(*this, "InitializationStateInitHandler"),
        Handler::Bind<&UIWindow::InitializationStateUpdateHandler>(*this, "InitializationStateUpdateHandler"),
        {});
    InitializeState(static_cast<int>(WindowStates::Inactive),
                    Handler::Bind<&UIWindow::InactiveStateInitHandler>(*this, "InactiveStateInitHandler"), {},
                    Handler::Bind<&UIWindow::InactiveStateCloseHandler>(*this, "InactiveStateCloseHandler"));
    InitializeState(
        static_cast<int>(WindowStates::OpenAnimation),
        Handler::Bind<&UIWindow::OpenAnimationStateInitHandler>(*this, "OpenAnimationStateInitHandler"),
        Handler::Bind<&UIWindow::OpenAnimationStateUpdateHandler>(*this, "OpenAnimationStateUpdateHandler"),
        Handler::Bind<&UIWindow::OpenAnimationStateCloseHandler>(*this, "OpenAnimationStateCloseHandler"));
    InitializeState(static_cast<int>(WindowStates::Active),
                    Handler::Bind<&UIWindow::ActiveStateInitHandler>(*this, "ActiveStateInitHandler"),
                    Handler::Bind<&UIWindow::ActiveStateUpdateHandler>(*this, "ActiveStateUpdateHandler"),
                    Handler::Bind<&UIWindow::ActiveStateCloseHandler>(*this, "ActiveStateCloseHandler"));
    InitializeState(static_cast<int>(WindowStates::Holded),
                    Handler::Bind<&UIWindow::HoldedStateInitHandler>(*this, "HoldedStateInitHandler"), {},
                    Handler::Bind<&UIWindow::HoldedStateCloseHandler>(*this, "HoldedStateCloseHandler"));
    InitializeState(
        static_cast<int>(WindowStates::CloseAnimation),
        Handler::Bind<&UIWindow::CloseAnimationStateInitHandler>(*this, "CloseAnimationStateInitHandler"),
        Handler::Bind<&UIWindow::CloseAnimationStateUpdateHandler>(*this, "CloseAnimationStateUpdateHandler"),
        Handler::Bind<&UIWindow::CloseAnimationStateCloseHandler>(*this, "CloseAnimationStateCloseHandler"));
}

// Stands in for a ray cast against the scene's colliders: interface boxes live in canvas pixels, so the
// pointer (canvas pixels) is tested against the canvas box of the UIRect on the collider's object. The
// box only counts while the collider is enabled, so without a collider every press is a miss.
void UIWindow::CheckMissClick() {
    const engine::Input* input = GetScene().GetServices().input;
    if (!input || !input->PointerHeld()) return;
    if (boxColl && boxColl->Enabled()) {
        if (const auto* rect = boxColl->GetGameObject().Get<engine::UIRect>()) {
            if (rect->CanvasBox().Contains(input->PointerPosition())) return;
        }
    }
    CloseThisWindow();
}

// Asks through the manager instead of changing state directly, so IsForMe sees the expected
// sender. The request takes effect only in Active or Holded, the two states that listen for
// CLOSE_WINDOW.
void UIWindow::CloseThisWindow() {
    if (UIControl* control = UIControl::Instance()) control->CloseWindow(id);
}

// The entry is added whether or not the window is in a state that accepts the open request.
void UIWindow::OpenRecording(const std::string& entry) {
    if (UIControl* control = UIControl::Instance()) control->OpenWindow(id);
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Add(entry);
}

void UIWindow::CloseRemoving(const std::string& entry) {
    CloseThisWindow();
    if (GoBackOneStep::Instance) GoBackOneStep::Instance->Remove(entry);
}

void UIWindow::InitializationStateInitHandler() {
    // ShowContent and ScaleContent do nothing while windowObject is null, so the fallback is set
    // in the very first state.
    if (!windowObject) windowObject = &GetGameObject();
}

// The first update, not Awake, picks the starting state. A window opened on start goes straight to
// Active without an animation.
void UIWindow::InitializationStateUpdateHandler() {
    SetState(openedOnStart ? WindowStates::Active : WindowStates::Inactive);
}

void UIWindow::InactiveStateInitHandler() {
    ShowContent(false);
    // Subscribing before the report means a listener that answers WINDOW_CLOSED with an open
    // request finds this window already listening.
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&UIWindow::Handler_OpenWindow>(*this));
    Notify(EventManager_Window::WINDOW_CLOSED);
}

// Without this, another open request during the animation or while active would start the opening
// again.
void UIWindow::InactiveStateCloseHandler() {
    EventManager_Window::Unsubscribe(EventManager_Window::OPEN_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_OpenWindow>(*this));
}

void UIWindow::OpenAnimationStateInitHandler() {
    if (!isBlockingInputOnOpenAndClose) return;
    switch (animationType) {
        case AnimationType::Animator:
            isAnimated = true;
            if (animator) animator->Play("Open");
            break;
        case AnimationType::OnOff:
            ShowContent(true);
            break;
        case AnimationType::Default:
            // ShowSequence waits a frame before it sets isAnimated, so the timer has to hold the
            // state until then; otherwise the update handler could switch to Active before the
            // growth began.
            timeToSwitch = GameTime() + kAnimationSeconds;
            StartSequence(ShowSequence());
            break;
    }
}

void UIWindow::OpenAnimationStateUpdateHandler() {
    // Both conditions count. Opened at game time 10.0, the timer is due at 10.3, but growing from
    // 0.01 to 1 at 3 per second takes about 0.33 s, so at normal time scale the flag decides. The
    // timer follows game time, the growth unscaled time.
    if (!isAnimated && GameTime() >= timeToSwitch) SetState(WindowStates::Active);
}

void UIWindow::OpenAnimationStateCloseHandler() {}

// Also runs when a held window resumes, so WINDOW_OPENED follows WINDOW_RESUMED then. As in
// Inactive, the subscriptions precede the report.
void UIWindow::ActiveStateInitHandler() {
    EventManager_Window::Subscribe(EventManager_Window::CLOSE_WINDOW,
                                   EventHandler::Bind<&UIWindow::Handler_CloseWindow>(*this));
    EventManager_Window::Subscribe(EventManager_Window::HOLD_WINDOW,
                                   EventHandler::Bind<&UIWindow::Handler_HoldWindow>(*this));
    Notify(EventManager_Window::WINDOW_OPENED);
}

void UIWindow::ActiveStateCloseHandler() {
    EventManager_Window::Unsubscribe(EventManager_Window::CLOSE_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_CloseWindow>(*this));
    EventManager_Window::Unsubscribe(EventManager_Window::HOLD_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_HoldWindow>(*this));
}

void UIWindow::ActiveStateUpdateHandler() {
    if (closeOnMissClick) CheckMissClick();
}

void UIWindow::HoldedStateInitHandler() {
    Notify(EventManager_Window::WINDOW_HOLDED);
    EventManager_Window::Subscribe(EventManager_Window::CLOSE_WINDOW,
                                   EventHandler::Bind<&UIWindow::Handler_CloseWindow>(*this));
    EventManager_Window::Subscribe(EventManager_Window::RESUME_WINDOW,
                                   EventHandler::Bind<&UIWindow::Handler_ResumeWindow>(*this));
    // The flag must keep its value while the window is held: the close handler tests it again to
    // decide whether to bring the content back.
    if (!turnOnInHoldState) ShowContent(false);
}

// Runs on resume and on close alike. Hidden content has to return in both cases, since a closing
// animation needs something visible to play on.
void UIWindow::HoldedStateCloseHandler() {
    if (!turnOnInHoldState) ShowContent(true);
    EventManager_Window::Unsubscribe(EventManager_Window::CLOSE_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_CloseWindow>(*this));
    EventManager_Window::Unsubscribe(EventManager_Window::RESUME_WINDOW,
                                     EventHandler::Bind<&UIWindow::Handler_ResumeWindow>(*this));
    Notify(EventManager_Window::WINDOW_RESUMED);
}

void UIWindow::CloseAnimationStateInitHandler() {
    // A timer that is already due lets OnOff move on at the next update, while Default pushes it
    // 0.3 s ahead below.
    timeToSwitch = GameTime();
    switch (animationType) {
        case AnimationType::Animator:
            isAnimated = true;
            if (animator) animator->Play("Close");
            break;
        case AnimationType::OnOff:
            ShowContent(false);
            break;
        case AnimationType::Default:
            timeToSwitch = GameTime() + kAnimationSeconds;
            StartSequence(HideSequence());
            break;
    }
}

void UIWindow::CloseAnimationStateUpdateHandler() {
    if (!isAnimated && GameTime() >= timeToSwitch) SetState(WindowStates::Inactive);
}

// Covers the Animator type, whose branch starts the clip but does not hide the content itself.
void UIWindow::CloseAnimationStateCloseHandler() {
    ShowContent(false);
}

void UIWindow::Handler_OpenWindow(EventHandler::Sender sender, const GameEventArgs& e) {
    if (IsForMe(sender, e)) SetState(WindowStates::OpenAnimation);
}

void UIWindow::Handler_CloseWindow(EventHandler::Sender sender, const GameEventArgs& e) {
    if (IsForMe(sender, e)) SetState(WindowStates::CloseAnimation);
}

void UIWindow::Handler_HoldWindow(EventHandler::Sender sender, const GameEventArgs& e) {
    if (IsForMe(sender, e)) SetState(WindowStates::Holded);
}

void UIWindow::Handler_ResumeWindow(EventHandler::Sender sender, const GameEventArgs& e) {
    if (IsForMe(sender, e)) SetState(WindowStates::Active);
}

// Every listening window receives each request, so a foreign id is turned away silently. A wrong
// or null sender only causes a warning; the request still counts.
bool UIWindow::IsForMe(EventHandler::Sender sender, const GameEventArgs& e) const {
    if (e.str != id) return false;
    const UIControl* control = UIControl::Existing();
    if (!sender || sender != static_cast<const void*>(control))
        engine::Log::Warning("Sender is not UIControl! Sender is " + SenderText(sender));
    return true;
}

void UIWindow::Notify(const std::string& type) {
    EventManager_Window::Notify(this, GameEventArgs(type, StrParam(id)));
}

void UIWindow::ShowContent(bool shown) {
    if (!windowObject) return;
    // A separate content object can be switched off whole, because the window's own object stays
    // active and keeps ticking.
    if (windowObject != &GetGameObject()) {
        windowObject->SetActive(shown);
        return;
    }
    // Deactivating our own object would stop the ticks and sequences that must bring it back, so the
    // window hides its own drawing and its children instead.
    for (const auto& component : windowObject->Components())
        if (dynamic_cast<engine::Drawable*>(component.get())) component->SetEnabled(shown);
    // Applies to every direct child, so one that was switched off on its own comes back on when
    // the window is shown.
    for (engine::Transform* child : windowObject->GetTransform().Children())
        child->GetGameObject().SetActive(shown);
}

void UIWindow::ScaleContent(float scale) {
    if (windowObject) windowObject->GetTransform().SetLocalScale({scale, scale});
}

// Replaces each alpha instead of multiplying it, so pictures with different alphas all take the
// same value.
void UIWindow::SetAlpha(float alpha) {
    const std::uint8_t a = AlphaByte(alpha);
    for (engine::Image* image : images)
        if (image) image->color.a = a;
    for (engine::SpriteRenderer* sprite : materials)
        if (sprite) sprite->color.a = a;
}

float UIWindow::GameTime() const {
    return static_cast<float>(GetScene().GetTime().GameTime());
}

engine::Sequence UIWindow::ShowSequence() {
    co_await engine::NextFrame();
    isAnimated = true;
    float scale = kMinimumScale;
    // Shrinking before showing avoids a frame at full size.
    ScaleContent(scale);
    ShowContent(true);
    // With 0.1 s frames the scale is drawn at 0.01, 0.31, 0.61 and 0.91; the next value, 1.21,
    // ends the loop undrawn, which is why the exact 1 is set afterwards.
    while (scale <= 1.0f) {
        ScaleContent(scale);
        SetAlpha(scale);
        scale += kAnimationSpeed * GetScene().GetTime().UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    ScaleContent(1.0f);
    isAnimated = false;
}

engine::Sequence UIWindow::HideSequence() {
    isAnimated = true;
    float scale = 1.0f;
    // With 0.1 s frames the scale is drawn at 1.0, 0.7, 0.4 and 0.1, and -0.2 ends the loop before
    // it can be applied.
    while (scale >= kMinimumScale) {
        ScaleContent(scale);
        scale -= kAnimationSpeed * GetScene().GetTime().UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    // Hiding comes before the scale is restored, or the window would flash at full size. The
    // restored scale leaves the content ready for a later showing that does not animate it, such
    // as OnOff.
    ShowContent(false);
    ScaleContent(1.0f);
    // Cleared last, because the update handler may switch to Inactive as soon as the flag is down
    // and the timer is due.
    isAnimated = false;
}

}  // namespace game
