/*
 * Plays the game by feeding pointer and back key events to the input service, as a player's hand
 * would. While the rod moves, each frame's update steers the hook with a held finger; between runs
 * it takes one decision at a time: close an advertisement, answer a window, buy an upgrade or
 * cast. Taps and back key presses set the time of the next decision, which spaces them by the
 * reaction delay. Without an input service, a camera and a rod found at the start, it does
 * nothing.
 */
#include "game/autoplay/AutoplayControl.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/collection/WindowNewFish.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/population/FishScript.h"
#include "game/run/CheckCatch.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/run/Swipe.h"
#include "game/services/RewardedControl.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowNoInternetConnection.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

// The button that answers each pop-up; any other window is closed with the back key. A new window with
// a button to take (a gift, a reward) is one more line here.
constexpr std::pair<const char*, const char*> kAnswers[] = {
    {WindowNewFish::kId, "AwesomeButton"},
    {WindowNoInternetConnection::kId, "NoInternetOkButton"},
    {"AlertToQuitTheGame", "CancelButton"},
    {WindowOfflineEarning::kId, "OfflineCollectButton"},
};
constexpr const char* kCastButton = "CastButton";
// Indexed by the value of the chosen UpgradeLine, so the order must match that enum and the slots
// filled in Offers().
constexpr const char* kUpgradeButtons[] = {"UpgradeLineButton", "UpgradeHookButton", "UpgradeOfflineButton"};
// Where the thumb rests while it steers, on the reference canvas (1080 x 1920), and how far and fast
// it slides before it lifts and grips again.
constexpr engine::Vec2 kGrip{540.0f, 1300.0f};
// In canvas pixels from the grip: around 540 the finger stays between 60 and 1020 on the 1080-wide
// canvas.
constexpr float kFingerReach = 480.0f;
// Canvas pixels per second: 40 pixels in a frame of 1/60 s.
constexpr float kFingerSpeed = 2400.0f;
// A drag this long (world units) ends the tutorial's wait at the bottom.
constexpr float kTutorialDrag = 1.0f;
// A video is closed this long after its countdown should have ended.
constexpr double kAfterCountdown = 0.3;

// Accepts null, so the result of a Find can be passed straight in.
bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

// The settings are copied in after the component is added, and Start() takes the seed from them,
// so Start() has to run after this.
AutoplayControl& AutoplayControl::AddTo(engine::Scene& scene, const Settings& settings) {
    auto& bot = scene.Create("Autoplay").Add<AutoplayControl>();
    bot.settings = settings;
    return bot;
}

// Looks everything up once. The swipe, the upgrades and the ad network may be absent; the code
// that uses them checks for null. The same seed gives the same sequence of video choices.
void AutoplayControl::Start() {
    engine::Scene& scene = GetScene();
    m_input = scene.GetServices().input;
    m_camera = engine::Camera::Main(scene);
    m_rod = scene.FindComponent<RodScript>();
    m_swipe = scene.FindComponent<Swipe>();
    m_upgrades = scene.FindComponent<UpgradeButtonsControl>();
    m_ads = scene.FindComponent<sdk::SimulatedAdNetwork>();
    m_random.seed(settings.seed);
}

double AutoplayControl::Now() const {
    return GetScene().GetTime().UnscaledTime();
}

void AutoplayControl::Update() {
    if (!m_input || !m_rod || !m_camera) return;
    if (m_rod->StartMovementRod) {
        // Only on the first frame of a run: the fish list is gathered once and then reused.
        if (!m_running) FindFish();
        m_running = true;
        Steer(*m_rod);
        return;
    }
    // The steering finger must be up before Decide() can tap, or a button press would arrive while
    // the old press is still held.
    if (m_running) {
        m_running = false;
        LiftFinger();
    }
    if (Now() >= m_nextDecision) Decide();
}

bool AutoplayControl::AtRest() const {
    const UIControl* windows = UIControl::Existing();
    const bool windowOpen = windows && !windows->openedWindows.empty();
    return !m_running && !windowOpen && !PlayButton::TapToPlay &&
           !Shown(GetScene().Find(sdk::SimulatedAdNetwork::kCloseButtonName));
}

// Keeps unowned pointers, so the fish must outlive the run. Fish created after the run begins are
// not seen until the next one.
void AutoplayControl::FindFish() {
    m_fish.clear();
    for (const engine::Component* component : GetScene().Components())
        if (const auto* fish = dynamic_cast<const FishScript*>(component)) m_fish.push_back(fish);
}

// Built anew for each aim because positions and caught flags change during the run. Garbage is
// kept but flagged, leaving its weight to HookSteering.
std::vector<HookSteering::Target> AutoplayControl::TargetsInTheWater() const {
    std::vector<HookSteering::Target> targets;
    for (const FishScript* fish : m_fish) {
        if (fish->CatchedFish || !fish->FishData || !fish->CurrentCollider ||
            !fish->CurrentCollider->Enabled() || !Shown(&fish->GetGameObject()))
            continue;
        targets.push_back({fish->GetTransform().Position(), fish->FishData->ProfitPerCatch,
                           fish->FishData->Type == FishType::TypeGarbage});
    }
    return targets;
}

// Steering is relative: the first frame only presses and records where the hook was, and later
// frames slide the finger by the distance the hook should travel from there.
void AutoplayControl::Steer(const RodScript& rod) {
    if (!rod.hookTs) return;
    const float hookX = rod.hookTs->Position().x;
    if (!m_fingerDown) {
        m_grip = m_finger = kGrip;
        m_gripHookX = hookX;
        m_input->PointerDown(m_grip);
        m_fingerDown = true;
        return;
    }
    const DataManagerScript* data = DataManagerScript::Existing();
    std::optional<float> aim;
    if (rod.Direction == DirectionRod::WithoutDirection && data && data->GameData.Tutorial) {
        // Multiplied by the touch speed because the conversion below divides by it, which leaves a
        // finger drag of one world unit.
        aim = m_gripHookX + kTutorialDrag * (m_swipe ? m_swipe->SpeedTouch : 1.0f);
    } else if (settings.steer && rod.Direction == DirectionRod::DirectionTop &&
               CheckCatch::AmountCaught < rod.AvailableNumberOfFish) {
        HookSteering::Settings look;
        if (m_swipe) look.bound = m_swipe->swipeBounds;
        aim = HookSteering(look).Aim(rod.hookTs->Position(), TargetsInTheWater());
    }
    // With no aim the finger stays pressed where it is.
    if (!aim) return;
    const float speedTouch = m_swipe && m_swipe->SpeedTouch > 0.0f ? m_swipe->SpeedTouch : 1.0f;
    // The difference of two projected points cancels the camera's position and leaves the scale.
    const float pixelsPerUnit = m_camera->WorldToCanvas({1.0f, 0.0f}).x - m_camera->WorldToCanvas({}).x;
    // With a touch speed of 1.5 and 100 pixels per unit, an aim 3 units right of the gripped hook
    // puts the finger 200 pixels right of the grip. Measuring from the grip, not from the last
    // finger position, keeps errors from adding up.
    const float wanted = m_grip.x + (*aim - m_gripHookX) / speedTouch * pixelsPerUnit;
    const float step = kFingerSpeed * GetScene().GetTime().UnscaledDeltaTime();
    const float x = std::clamp(wanted, m_finger.x - step, m_finger.x + step);
    // The new grip starts at the middle again with the hook's present position as its origin, so
    // the hook can travel further than one slide allows.
    if (std::fabs(x - m_grip.x) > kFingerReach) {
        LiftFinger();  // and grip again at the next frame
        return;
    }
    if (x == m_finger.x) return;
    m_finger.x = x;
    m_input->PointerMove(m_finger);
}

void AutoplayControl::LiftFinger() {
    if (!m_fingerDown) return;
    m_input->PointerUp(m_finger);
    m_fingerDown = false;
}

// The order is a priority: an advertisement comes before a window, and a window before upgrades
// and casting.
void AutoplayControl::Decide() {
    if (CloseAdvertisement()) return;
    const UIControl* windows = UIControl::Existing();
    if (windows && windows->currentOpenedWindow) {
        AnswerWindow(*windows->currentOpenedWindow);
        return;
    }
    // Reached only with no window open, so the choice made for the last sale dialog is forgotten
    // here.
    m_watchThisVideo.reset();
    // Winding down still closes advertisements and windows above, but starts no purchase or cast,
    // so the bot can come to rest.
    if (windDown || PlayButton::TapToPlay) return;
    if (Upgrade()) return;
    if (Tap(kCastButton)) ++m_casts;
}

// Returns true even while it is only waiting, which keeps the bot from tapping anything else.
// Timing starts when a decision first sees the close button: a countdown of 5 seconds means a tap
// after 5.3.
bool AutoplayControl::CloseAdvertisement() {
    if (!Shown(GetScene().Find(sdk::SimulatedAdNetwork::kCloseButtonName))) {
        m_adSince.reset();
        return false;
    }
    if (!m_adSince) m_adSince = Now();
    // Watched to the end, so that a rewarded video pays.
    const double countdown = m_ads ? m_ads->countdown : 0.0;
    if (Now() - *m_adSince >= countdown + kAfterCountdown) Tap(sdk::SimulatedAdNetwork::kCloseButtonName);
    return true;
}

void AutoplayControl::AnswerWindow(const UIWindow& window) {
    // A window that is still opening or closing does not take taps yet.
    if (window.CurrentWindowState() != WindowStates::Active) return;
    if (window.ID() == WindowdnCaughtFish::kId) {
        SellOrWatch();
        return;
    }
    for (const auto& [id, button] : kAnswers)
        if (window.ID() == id) {
            // A refused tap leaves the decision time alone, so it is tried again on the next
            // frame.
            Tap(button);
            return;
        }
    m_input->BackKeyPressed();
    m_nextDecision = Now() + settings.reaction;
}

void AutoplayControl::SellOrWatch() {
    const engine::GameObject* video = GetScene().Find("VideoButton");
    const engine::Button* videoButton = video ? video->Get<engine::Button>() : nullptr;
    const bool offered = Shown(video) && videoButton && videoButton->interactable &&
                         RewardedControl::Instance && RewardedControl::Instance->IsLoaded();
    // Drawn once and kept while the dialog is up; drawing at each decision would raise the chance
    // above videoChance.
    if (offered && !m_watchThisVideo)
        m_watchThisVideo = std::bernoulli_distribution(settings.videoChance)(m_random);
    if (offered && *m_watchThisVideo && Tap("VideoButton")) {
        // Set to false, not reset, so that the next decision in this dialog sells and does not
        // draw again.
        m_watchThisVideo = false;  // once per dialog
        return;
    }
    Tap("SellButton");
}

// Needs m_upgrades, which Upgrade() checks first. A slot without a price has nothing left to buy.
AutoplayStrategy::Offers AutoplayControl::Offers() const {
    AutoplayStrategy::Offers offers;
    const auto nextOf = [](const ArrayInfo& line) -> std::optional<double> {
        // The price of the next level is stored with the current one. With five levels, state 3
        // still has an offer and state 4 has none.
        if (line.AllProductsBuyed || line.State + 1 >= static_cast<int>(line.CurrInfo.size()))
            return std::nullopt;
        return line.Current().CurrentCost;
    };
    offers[0].price = nextOf(m_upgrades->FishingLineArray);
    offers[1].price = nextOf(m_upgrades->HookArray);
    const OfflineData& offline = m_upgrades->OfflineArray;
    // The state is tested for being negative before the cast below, which would turn -1 into a
    // huge index.
    if (!offline.AllProductsBuyed && offline.State >= 0 &&
        offline.State + 1 < static_cast<int>(offline.ArrOfflineData.size()))
        offers[2].price = offline.ArrOfflineData[static_cast<std::size_t>(offline.State)].UpgradeCost;
    return offers;
}

bool AutoplayControl::Upgrade() {
    if (!m_upgrades) return false;
    const DataManagerScript* data = DataManagerScript::Existing();
    if (!data) return false;
    const std::optional<UpgradeLine> line =
        AutoplayStrategy(settings.strategy).Choose(Offers(), data->GameData.money);
    // A purchase counts once its button takes the tap; otherwise false lets Decide() go on to
    // cast.
    if (!line || !Tap(kUpgradeButtons[static_cast<std::size_t>(*line)])) return false;
    ++m_purchases;
    return true;
}

// Taps the centre of a named button. If it is hidden, disabled or not interactable, nothing is
// queued and the decision time stays, so the caller may try something else at once.
bool AutoplayControl::Tap(const std::string& name) {
    const engine::GameObject* object = GetScene().Find(name);
    if (!Shown(object)) return false;
    const engine::Button* button = object->Get<engine::Button>();
    const engine::UIRect* rect = object->Get<engine::UIRect>();
    if (!button || !rect || !button->interactable || !button->Enabled()) return false;
    // Down and up queued together still make a press frame and then a release frame.
    const engine::Vec2 point = rect->CanvasBox().centre;
    m_input->PointerDown(point);
    m_input->PointerUp(point);
    m_nextDecision = Now() + settings.reaction;
    return true;
}

}  // namespace game
