/*
 * Turns the entries of one layout file into the objects of the play screen and fills the pointer
 * fields of the game's components with them. The counters, the cast button and the swipe hint come
 * from separate calls, and `BuildInterface` then makes the rest and closes the layout. Each step
 * follows one pattern: read an element over a default look, create the object through `m_parts`,
 * add its components and link them under a descriptive name. Two results are kept between steps:
 * the money icon, which the coins fly to, and the upgrade tip, which is handed out afterwards.
 */
#include "game/scene/HudBuilder.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/economy/ProfitForFish.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/run/CheckCatch.h"
#include "game/run/DepthCounter.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/ui/SoundClipChoose.h"

namespace game {

HudBuilder::HudBuilder(InterfaceParts& parts) : m_parts(parts), m_layout(&parts.Resources(), "hud") {}

// Links run both ways here: the new depth counter is pointed at the rod's transform and the
// upgrades, while the rod itself receives the text that shows its catch. Both components must
// therefore exist before this call.
DepthCounter& HudBuilder::BuildCounters(RodScript& rod, UpgradeButtonsControl& upgrades) {
    const InterfaceLook& look = m_parts.Look();
    // Keeps the depth and the catch readable over bright water and the fish that swim behind them.
    m_parts.Picture("CounterPlate", nullptr, m_layout.Element("CounterPlate", {})).raycastTarget = false;
    engine::Text& depth = m_parts.Text("DepthCounter", nullptr, m_layout.Element("DepthCounter", look.text));
    // The hook waits at the surface until the first cast; the plate is never empty.
    depth.text.assign(1, '0');
    auto& counter = depth.GetGameObject().Add<DepthCounter>();
    SceneWiring& wiring = m_parts.Wiring();
    wiring.Link(counter.TrackingObject, &rod.GetTransform(), "DepthCounter.TrackingObject");
    wiring.Link(counter.UpgradeButtonsControlScript, &upgrades, "DepthCounter.UpgradeButtonsControlScript");
    wiring.Link(rod.CaughtFishCounter,
                &m_parts.Text("CaughtFishCounter", nullptr, m_layout.Element("CaughtFishCounter", look.text)),
                "RodScript.CaughtFishCounter");
    return counter;
}

engine::Button& HudBuilder::BuildCastButton(TestInterfaceRegistration& registry) {
    const InterfaceLook::Button look = m_layout.Button("CastButton", m_parts.Look().button);
    auto& control = *m_parts.Button("CastButton", nullptr, look).Get<engine::Button>();
    // Usable only once the cast button's one-second wait after start is over.
    control.SetEnabled(false);
    // The listener keeps a reference to the registry, so the registry has to live as long as the
    // button can be pressed.
    control.AddListener([&registry] { registry.NotifyStartCatching(); });
    return control;
}

void HudBuilder::BuildSwipeHint(engine::GameObject& tip) {
    m_parts.Text("SwipeTipHint", &tip, m_layout.Element("SwipeTipHint", m_parts.Look().text));
}

// The cast button must already be built, because the tip is attached to its object, and the
// pointers in `links` must be set, since the steps below dereference them. Money comes before the
// coin flight, which needs `m_moneyIcon`. `Finish` stays last: it reports keys nobody has read, so
// an element read after it, including those of the counters, cast button and swipe hint, would be
// logged as unknown.
void HudBuilder::BuildInterface(const Links& links) {
    BuildCastTip(links);
    BuildMoney(*links.scoreboard);
    BuildUpgradeButtons(links);
    BuildPriceLabels(*links.hook);
    BuildCoinFlight();
    m_layout.Finish();
}

void HudBuilder::BuildCastTip(const Links& links) {
    const InterfaceParts::TutorialTip tip =
        m_parts.Tip("CastTip", links.castButton->GetGameObject(), m_layout);
    m_parts.Wiring().Link(links.playButton->CursorTip, tip.image, "PlayButton.CursorTip");
    m_parts.Wiring().Link(links.playButton->CursorTipAnim, tip.clip, "PlayButton.CursorTipAnim");
}

// The coin and the amount are children of the money picture, so they are laid out within it. The
// coin's object is remembered as the target for `BuildCoinFlight`.
void HudBuilder::BuildMoney(ScoreboardControl& scoreboard) {
    engine::GameObject& money =
        m_parts.Picture("Money", nullptr, m_layout.Element("Money", {})).GetGameObject();
    m_moneyIcon = &m_parts.Picture("MoneyCoin", &money, m_layout.Element("MoneyCoin", {})).GetGameObject();
    m_parts.Wiring().Link(
        scoreboard.MoneyText,
        &m_parts.Text("MoneyText", &money, m_layout.Element("MoneyText", m_parts.Look().text)),
        "ScoreboardControl.MoneyText");
}

// Builds one upgrade button with its three texts and points `value` and `price` at two of them.
// For "UpgradeLineButton" the face is the shared "UpgradeButton" look overlaid with that button's
// own entry, and the title likewise starts from "UpgradeTitle" and takes changes from
// "UpgradeLineButtonTitle". The value and price texts have no entry per button: changing
// "UpgradeValue" or "UpgradePrice" in the layout alters all three buttons.
engine::GameObject& HudBuilder::BuildUpgradeButton(const char* name, engine::Text*& value,
                                                   engine::Text*& price) {
    const InterfaceLook& look = m_parts.Look();
    const InterfaceLook::Element face = m_layout.Element(name, m_layout.Element("UpgradeButton", {}));
    engine::GameObject& object = m_parts.Picture(name, nullptr, face).GetGameObject();
    auto& button = object.Add<engine::Button>();
    const SoundClipChoose& sound = object.Add<SoundClipChoose>();
    // Only the click sound is attached here; the purchase itself is added by `bind` in
    // `BuildUpgradeButtons`, which knows the action.
    button.AddListener([&sound] { sound.CheckSoundState(); });
    object.Add<engine::ClipPlayer>().clipFile = face.clips;
    const std::string title = std::string(name) + "Title";
    m_parts.Text(title, &object,
                 m_layout.Element(title.c_str(), m_layout.Element("UpgradeTitle", look.text)));
    const std::string field = std::string("UpgradeButtonsControl.") + name;
    m_parts.Wiring().Link(
        value,
        &m_parts.Text(std::string(name) + "Value", &object, m_layout.Element("UpgradeValue", look.text)),
        field + ".value");
    m_parts.Wiring().Link(
        price,
        &m_parts.Text(std::string(name) + "Price", &object, m_layout.Element("UpgradePrice", look.text)),
        field + ".price");
    return object;
}

void HudBuilder::BuildUpgradeButtons(const Links& links) {
    UpgradeButtonsControl& upgrades = *links.upgrades;
    SceneWiring& wiring = m_parts.Wiring();
    wiring.Link(upgrades.Rod, links.rod, "UpgradeButtonsControl.Rod");
    engine::GameObject& line =
        BuildUpgradeButton("UpgradeLineButton", upgrades.FishingLineDepth, upgrades.FishingLineDescr);
    engine::GameObject& hook =
        BuildUpgradeButton("UpgradeHookButton", upgrades.HookDepth, upgrades.HookDescr);
    engine::GameObject& offline =
        BuildUpgradeButton("UpgradeOfflineButton", upgrades.OfflineProfit, upgrades.OfflineDescr);
    // Ties a built button to its data record. The link comes before `AddListener` because the
    // listener is added through the very field that the link fills.
    const auto bind = [&wiring](engine::GameObject& object, auto& lineData, const char* what, auto action) {
        wiring.Link(lineData.Button, object.Get<engine::Button>(), std::string(what) + ".Button");
        wiring.Link(lineData.AnimButton, object.Get<engine::ClipPlayer>(), std::string(what) + ".AnimButton");
        lineData.Button->AddListener(action);
    };
    UpgradeButtonsControl* control = &upgrades;
    // Line and hook share one method and are told apart by its argument, 0 for the line and 1 for
    // the hook; offline earnings have a method of their own.
    bind(line, upgrades.FishingLineArray, "FishingLineArray", [control] { control->ImproveFishingLine(0); });
    bind(hook, upgrades.HookArray, "HookArray", [control] { control->ImproveFishingLine(1); });
    bind(offline, upgrades.OfflineArray, "OfflineArray", [control] { control->ImproveOfflineEarnings(); });
    wiring.Link(upgrades.ActionButtonsGo, std::vector<engine::GameObject*>{&line, &hook, &offline},
                "UpgradeButtonsControl.ActionButtonsGo");
    // The tip is made for the line button and stored in the member, so `UpgradeTip` returns an
    // empty tip until this step has run.
    m_upgradeTip = m_parts.Tip("UpgradeTip", line, m_layout);
    wiring.Link(upgrades.TutorialPointer, m_upgradeTip.group, "UpgradeButtonsControl.TutorialPointer");
    wiring.Link(upgrades.TutorialPointerAnim, m_upgradeTip.clip, "UpgradeButtonsControl.TutorialPointerAnim");
}

// Makes a fixed set of labels up front, as many as the layout's `count` says; a count of 0 leaves
// `GOCost` empty. Each entry pairs a text with the clip player on the same object, so the two must
// be pushed together.
void HudBuilder::BuildPriceLabels(CheckCatch& hook) {
    engine::GameObject& root = m_parts.Scene().Create("ProfitForFish");
    root.Add<engine::UIRect>().Stretch();
    auto& profit = root.Add<ProfitForFish>();
    const InterfaceLook::Element look = m_layout.Element("CostLabel", m_parts.Look().text);
    for (int i = 0; i < look.count; ++i) {
        engine::Text& text = m_parts.Text("CostLabel", &root, look);
        auto& clip = text.GetGameObject().Add<engine::ClipPlayer>();
        clip.clipFile = look.clips;
        profit.GOCost.push_back({&text, &clip});
    }
    m_parts.Wiring().Link(hook.GoCurrentCost, &profit, "CheckCatch.GoCurrentCost");
}

void HudBuilder::BuildCoinFlight() {
    // Made anew with every play scene, like the balance display and the dialogs it serves.
    engine::GameObject& object = m_parts.Scene().Create(CoinsFlyAnimator::kTypeName);
    object.Add<engine::UIRect>().Stretch();
    auto& animator = object.Add<CoinsFlyAnimator>();
    m_parts.Wiring().Link(animator.DestinationPoint, m_moneyIcon, "CoinsFlyAnimator.DestinationPoint");
    // The coins are made while the game runs, long after the builders are gone.
    engine::Scene* scene = &m_parts.Scene();
    // Read now rather than inside the factory, both because the layout is closed soon afterwards
    // and because the factory may only hold things that outlive this builder: the scene pointer
    // and its own copy of this look.
    const InterfaceLook::Element coin = m_layout.Element("Coin", {});
    m_parts.Wiring().Link(
        animator.CoinTemplate,
        [scene, coin](engine::GameObject& parent) -> engine::GameObject& {
            engine::Image& picture = InterfaceParts::Picture(*scene, "Coin", &parent, coin);
            // A flying coin passes over other parts of the interface and must not catch the
            // presses meant for them.
            picture.raycastTarget = false;
            return picture.GetGameObject();
        },
        "CoinsFlyAnimator.CoinTemplate");
}

}  // namespace game
