/*
 * Plays one simulated advertisement as a small state machine. Load starts a delay, and the
 * network's regular Advance calls end it as loaded or failed; Show builds a full-screen
 * placeholder, whose countdown Advance also drives, and the close button ends it. Both timers
 * measure from the same start time, which Load and Show reset. Callbacks run last in each step,
 * because the game may destroy the unit inside one. Once detached from its network, the unit stays
 * a valid object but no longer loads or shows.
 */
#include "sdk/ads/SimulatedAdUnit.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "sdk/ads/SimulatedAdNetwork.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {
namespace {

// Frame times are sums of floats: a 2 s delay must not miss its frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

constexpr engine::Color kBackground{14, 17, 26, 255};
constexpr engine::Color kCloseColour{70, 76, 92, 255};
constexpr engine::Color kCopyColour{190, 196, 210, 255};

engine::Text& AddText(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                      engine::Vec2 size, std::string text, float fontSize, int layer) {
    engine::GameObject& object = scene.Create(name, &parent);
    object.Add<engine::UIRect>().Place(anchor, {}, size);
    auto& label = object.Add<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.wrap = true;
    label.layer = layer;
    return label;
}

constexpr std::string_view kSecondsPlaceholder = "{0}";

// Replaces the first placeholder only and returns a text without one unchanged: "Reward in {0} s"
// with 5.0 becomes "Reward in 5 s".
std::string WithSeconds(std::string text, double seconds) {
    const std::size_t at = text.find(kSecondsPlaceholder);
    if (at != std::string::npos)
        text.replace(at, kSecondsPlaceholder.size(), std::to_string(static_cast<long long>(seconds)));
    return text;
}

// Every text of an object and its children, by object name.
void CollectTexts(const engine::GameObject& object, nlohmann::json& texts) {
    // Objects that share a name overwrite each other here, so the placeholder's text objects each
    // carry their own.
    if (const engine::Text* text = object.Get<engine::Text>()) texts[object.Name()] = text->text;
    for (const engine::Transform* child : object.GetTransform().Children())
        CollectTexts(child->GetGameObject(), texts);
}

}  // namespace

SimulatedAdUnit::SimulatedAdUnit(SimulatedAdNetwork& network, std::uint64_t serial, AdNetwork::Format format,
                                 std::string unitId)
    : m_network(&network), m_serial(serial), m_format(format), m_unitId(std::move(unitId)) {}

// Removing the overlay needs the network to reach the scene. After Detach the network pointer is
// null and neither step touches it. No closed callback is sent from here.
SimulatedAdUnit::~SimulatedAdUnit() {
    RemoveOverlay();
    if (m_network) m_network->Forget(*this);
}

void SimulatedAdUnit::SetCallbacks(Callbacks callbacks) {
    m_callbacks = std::move(callbacks);
}

void SimulatedAdUnit::Load() {
    // A load in progress or an advertisement on screen is left undisturbed. Any other state may
    // load, Loaded included, which gives up the ready advertisement and starts the delay again.
    if (!m_network || m_state == State::Loading || m_state == State::Showing) return;
    m_state = State::Loading;
    m_since = m_network->Now();
    m_earned = false;
    m_network->CountLoad();
}

void SimulatedAdUnit::Show() {
    if (!m_network || m_state != State::Loaded) return;
    m_state = State::Showing;
    m_since = m_network->Now();
    m_earned = false;
    // Fetched once per showing, so the countdown keeps the same wording until the advertisement
    // closes.
    m_texts = m_network->CurrentTexts();
    BuildOverlay();
    // The countdown label is created empty; filling it now spares the first frame a blank line.
    RefreshCountdown(m_since);
    Notify(m_callbacks.opening);
}

nlohmann::json SimulatedAdUnit::DumpState() const {
    nlohmann::json state = {{"format", SimulatedAdNetwork::FormatName(m_format)},
                            {"unitId", m_unitId},
                            {"state", StateName(m_state)},
                            {"earned", m_earned}};
    // The texts entry exists only while there is an overlay to read.
    if (const engine::GameObject* overlay = m_overlay.Get()) CollectTexts(*overlay, state["texts"]);
    return state;
}

const char* SimulatedAdUnit::StateName(State state) {
    switch (state) {
        case State::Idle:
            return "idle";
        case State::Loading:
            return "loading";
        case State::Loaded:
            return "loaded";
        case State::FailedToLoad:
            return "failedToLoad";
        case State::Showing:
            return "showing";
        case State::Closed:
            return "closed";
    }
    return "idle";
}

void SimulatedAdUnit::Advance(double now) {
    if (m_state == State::Loading) {
        // With a delay of 2 and a start at 10.0, a clock reading 11.9999995 already counts as
        // done, since 1.9999995 plus the tolerance passes 2.
        if (now - m_since + kTimeEpsilon < m_network->loadDelay) return;
        const bool filled = m_network->NextLoadFills();
        // The new state is in place before the callback, so the game may call Show from loaded or
        // Load from failedToLoad at once.
        m_state = filled ? State::Loaded : State::FailedToLoad;
        Notify(filled ? m_callbacks.loaded : m_callbacks.failedToLoad);
    } else if (m_state == State::Showing) {
        // The earned flag makes the reward a single event per showing, although the condition on
        // time stays true in every later frame.
        const bool due = m_format == AdNetwork::Format::Rewarded && !m_earned &&
                         now - m_since + kTimeEpsilon >= m_network->countdown;
        if (due) m_earned = true;
        // Runs after the flag is set, so the label changes to the earned text in the same frame,
        // and before the callback, which may destroy this unit.
        RefreshCountdown(now);
        if (due) Notify(m_callbacks.earnedReward);
    }
}

// Cuts the unit off from its network without sending callbacks. With the scene no longer alive,
// the overlay handles are dropped and the objects behind them are not touched. The removal must
// come before the network pointer is cleared, because it works through it.
void SimulatedAdUnit::Detach(bool sceneAlive) {
    if (sceneAlive) RemoveOverlay();
    m_overlay = {};
    m_countdown = {};
    m_network = nullptr;
    // Nothing will advance the unit any more, so neither running state may remain: a pending load
    // returns to idle and a showing counts as closed.
    if (m_state == State::Loading) m_state = State::Idle;
    if (m_state == State::Showing) m_state = State::Closed;
}

void SimulatedAdUnit::Close() {
    // The state changes before anything else happens, so a second tap on the button ends here and
    // closed is reported once. Closing a rewarded video early sends closed without earnedReward.
    if (m_state != State::Showing) return;
    m_state = State::Closed;
    RemoveOverlay();
    Notify(m_callbacks.closed);
}

void SimulatedAdUnit::BuildOverlay() {
    using engine::Vec2;
    // The background takes the base layer, texts and close button the next, and the button's label
    // the one above, so it is not hidden by its own button.
    constexpr int kLayer = SimulatedAdNetwork::kOverlayLayer;
    engine::Scene& scene = m_network->GetScene();
    // A child of the network's object: persistent with it, and gone with it.
    engine::GameObject& root = scene.Create("AdOverlay", &m_network->GetGameObject());
    root.Add<engine::UIRect>().Stretch();
    auto& background = root.Add<engine::Image>();
    background.color = kBackground;
    background.layer = kLayer;
    m_overlay = root;

    AddText(scene, root, "AdTitle", {0.5f, 0.3f}, {960.0f, 160.0f}, m_texts.title, 96.0f, kLayer + 1).bold =
        true;
    const bool rewarded = m_format == AdNetwork::Format::Rewarded;
    engine::Text& copy =
        AddText(scene, root, "AdCopy", {0.5f, 0.42f}, {900.0f, 260.0f},
                rewarded ? m_texts.rewardedCopy : m_texts.interstitialCopy, 48.0f, kLayer + 1);
    copy.color = kCopyColour;
    m_countdown = AddText(scene, root, "AdCountdown", {0.5f, 0.56f}, {900.0f, 120.0f}, {}, 64.0f, kLayer + 1);

    engine::GameObject& close = scene.Create(SimulatedAdNetwork::kCloseButtonName, &root);
    close.Add<engine::UIRect>().Place({0.84f, 0.06f}, {}, {260.0f, 120.0f});
    auto& closeImage = close.Add<engine::Image>();
    closeImage.color = kCloseColour;
    closeImage.layer = kLayer + 1;
    // The listener may outlive this unit by a frame (destruction is deferred): it checks first.
    close.Add<engine::Button>().AddListener([alive = std::weak_ptr<int>(m_alive), this] {
        if (!alive.expired()) Close();
    });
    AddText(scene, close, "AdCloseLabel", {0.5f, 0.5f}, {260.0f, 120.0f}, m_texts.close, 52.0f, kLayer + 2);
}

void SimulatedAdUnit::RemoveOverlay() {
    if (engine::GameObject* root = m_network ? m_overlay.Get() : nullptr) {
        // Hidden at once: destruction waits for the end of the frame, the drawing does not.
        root->SetActive(false);
        m_network->GetScene().Destroy(*root);
    }
    // The handles are emptied even when nothing was removed, so a later refresh finds no label.
    m_overlay = {};
    m_countdown = {};
}

void SimulatedAdUnit::RefreshCountdown(double now) {
    engine::Text* label = m_network ? m_countdown.Get() : nullptr;
    if (!label) return;
    if (m_format != AdNetwork::Format::Rewarded) {
        label->text.clear();
    } else if (m_earned) {
        label->text = m_texts.rewardEarned;
    } else {
        const double left = m_network->countdown - (now - m_since);
        // Rounds up and never shows less than 1: with a countdown of 5, 0.5 s elapsed leaves 4.5
        // and shows 5, and 4.2 s elapsed shows 1. Subtracting the tolerance keeps a remainder a
        // hair above 4 from showing 5.
        const double seconds = std::max(1.0, std::ceil(left - kTimeEpsilon));
        // The upper limit keeps a huge configured countdown within what the integer conversion can
        // hold.
        label->text = WithSeconds(m_texts.rewardIn, std::min(seconds, 1e9));
    }
}

// Answers whether the unit still exists after the callback; an empty slot counts as yes. A caller
// must not touch members after a false answer, and the callers here make this their last step.
bool SimulatedAdUnit::Notify(const std::function<void()>& slot) {
    // A copy: the callback may replace the callbacks or destroy this unit while it runs.
    const std::function<void()> callback = slot;
    if (!callback) return true;
    const std::weak_ptr<int> alive = m_alive;
    callback();
    return !alive.expired();
}

}  // namespace sdk
