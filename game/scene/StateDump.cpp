/*
 * Publishes the run, the windows and the saved data as JSON sections of a state registry. Each
 * section is a stored function that reads the live objects when it runs, so the result reflects
 * that moment and not the time of registration. RegisterRun covers the objects of a play scene,
 * which it holds by reference, while Register reads the data manager and needs no scene object.
 * The helpers above them turn single records, enums and points into JSON.
 */
#include "game/scene/StateDump.h"

#include "engine/app/StateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataManagerScript.h"
#include "game/population/FishDataScript.h"
#include "game/population/FishScript.h"
#include "game/run/CheckCatch.h"
#include "game/run/DepthCounter.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// Builds an object by letting the record's own visitor name each field, so a field added to that
// visitor appears in the dump with no change here. The field types must be convertible to JSON.
nlohmann::json FieldsOf(const auto& record, auto visitFields) {
    nlohmann::json json = nlohmann::json::object();
    visitFields(record, [&json](const char* name, const auto& field) { json[name] = field; });
    return json;
}

nlohmann::json DumpGameData(const GameDataScript& record) {
    // The generic lambda is an object that can be passed on, and it accepts the visitor whatever
    // its type.
    return FieldsOf(record, [](const auto& r, auto&& visit) { GameDataScript::VisitFields(r, visit); });
}

// The visitor supplies just the scalar fields, so the nested lists are built by hand: entries, and
// inside each entry its tiers. A new member of an entry must be added here as well, whereas a new
// tier field comes through VisitFields.
nlohmann::json DumpAchievements(const AchievementData& record) {
    nlohmann::json entries = nlohmann::json::array();
    for (const AchievementData::AchievementDataProperties& entry : record.AchievementDataProp) {
        nlohmann::json tiers = nlohmann::json::array();
        for (const AchievementData::PropData& tier : entry.NumberOfUpdates)
            tiers.push_back(FieldsOf(
                tier, [](const auto& t, auto&& visit) { AchievementData::PropData::VisitFields(t, visit); }));
        entries.push_back({{"NumberOfUpdates", tiers},
                           {"PropertyType", static_cast<int>(entry.PropertyType)},
                           {"AchievementCompleted", entry.AchievementCompleted}});
    }
    nlohmann::json json =
        FieldsOf(record, [](const auto& r, auto&& visit) { AchievementData::VisitScalarFields(r, visit); });
    json["AchievementDataProp"] = entries;
    return json;
}

const char* DirectionName(DirectionRod direction) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new one. Until it has a case, such a value is reported as "WithoutDirection".
    switch (direction) {
        case DirectionRod::DirectionBottom:
            return "DirectionBottom";
        case DirectionRod::DirectionTop:
            return "DirectionTop";
        case DirectionRod::WithoutDirection:
            break;
    }
    return "WithoutDirection";
}

const char* WindowStateName(WindowStates state) {
    // The names are indexed by the enum's numeric value, so their order must follow WindowStates.
    // Value 3 gives "Active"; 6 is past the six names and gives "Unknown", as does a negative
    // value, which becomes a huge index.
    static constexpr const char* kNames[] = {"Initialization", "Inactive", "OpenAnimation",
                                             "Active",         "Holded",   "CloseAnimation"};
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

// CurrentSection, StepForDepth and CurrentDepth are static members of RodScript, so they do not
// belong to the rod passed in.
nlohmann::json DumpRod(const RodScript& rod) {
    return {{"Direction", DirectionName(rod.Direction)},         {"StartMovementRod", rod.StartMovementRod},
            {"CurrentSection", RodScript::CurrentSection},       {"StepForDepth", RodScript::StepForDepth},
            {"CurrentDepth", RodScript::CurrentDepth},           {"y", rod.GetTransform().Position().y},
            {"AvailableNumberOfFish", rod.AvailableNumberOfFish}};
}

nlohmann::json DumpPoint(engine::Vec2 point) {
    return {{"x", point.x}, {"y", point.y}};
}

nlohmann::json DumpLine(const RodScript& rod) {
    engine::Vec2 top;
    engine::Vec2 bottom;
    // The ends are filled in by WorldEnds and used only if it succeeds; with no line renderer or
    // no ends the section is null, not a line at the origin.
    if (!rod.lr || !rod.lr->WorldEnds(top, bottom)) return nullptr;
    return {{"top", DumpPoint(top)}, {"bottom", DumpPoint(bottom)}};
}

nlohmann::json DumpHook(const CheckCatch& hook) {
    nlohmann::json haul = nlohmann::json::array();
    for (const engine::Ref<FishScript>& hooked : hook.ListFishesWithInfo)
        if (const FishScript* fish = hooked.Get())
            haul.push_back({{"Id", fish->FishData->Id}, {"Type", static_cast<int>(fish->FishData->Type)}});
    const engine::Vec2 position = hook.GetTransform().Position();
    return {{"AmountCaught", CheckCatch::AmountCaught},
            {"x", position.x},
            {"y", position.y},
            {"ShowNewFishPopup", hook.ShowNewFishPopup},
            {"haul", haul}};
}

}  // namespace

// The rod, hook, depth counter and button are captured by reference and must stay alive as long as
// the registry may run these functions.
void StateDump::RegisterRun(engine::StateRegistry& registry, const RodScript& rod, const CheckCatch& hook,
                            const DepthCounter& depth, const engine::Button& castButton) {
    registry.Add("rod", [&rod] { return DumpRod(rod); });
    registry.Add("hook", [&hook] { return DumpHook(hook); });
    registry.Add("line", [&rod] { return DumpLine(rod); });
    registry.Add("depth", [&depth] {
        const engine::Text* text = depth.currentText;
        return nlohmann::json{{"CurrDepth", depth.CurrDepth},
                              {"DisplayedDepth", depth.DisplayedDepth},
                              {"text", text ? text->text : std::string()}};
    });
    registry.Add("cast", [&castButton] {
        // "interactable" needs both the button's own flag and an enabled component, so false does
        // not tell which of the two is missing.
        return nlohmann::json{{"TapToPlay", PlayButton::TapToPlay},
                              {"NumberOfThrow", PlayButton::NumberOfThrow},
                              {"interactable", castButton.interactable && castButton.Enabled()}};
    });
    registry.Add("windows", [&castButton] {
        nlohmann::json states = nlohmann::json::object();
        // The button serves here as the way to its scene. The states cover the window components
        // found there, opened or not, and are keyed by ID, so of two windows with the same ID the
        // later one is kept.
        for (engine::Component* component : castButton.GetScene().Components())
            if (const auto* window = dynamic_cast<const UIWindow*>(component))
                states[window->ID()] = WindowStateName(window->CurrentWindowState());
        const UIControl* windows = UIControl::Existing();
        nlohmann::json opened = nlohmann::json::array();
        if (windows)
            for (const UIWindow* window : windows->openedWindows) opened.push_back(window->ID());
        // Both the control and its current window have to exist; otherwise "top" is null while
        // "opened" is still an array, possibly empty.
        const bool top = windows && windows->currentOpenedWindow;
        return nlohmann::json{
            {"opened", opened},
            {"top", top ? nlohmann::json(windows->currentOpenedWindow->ID()) : nlohmann::json()},
            {"states", states}};
    });
    // Missing controls give an empty array here and in the next two sections, so a reader can
    // iterate without testing for null.
    registry.Add("actionsWindows", [] {
        return GoBackOneStep::Instance ? nlohmann::json(GoBackOneStep::Instance->ActionsWindows)
                                       : nlohmann::json::array();
    });
    registry.Add("playFieldTargets", [] {
        nlohmann::json targets = nlohmann::json::array();
        if (const UIControl* windows = UIControl::Existing())
            for (const engine::Collider2D* collider : windows->polygonColliderList)
                targets.push_back(
                    {{"name", collider->GetGameObject().Name()}, {"enabled", collider->Enabled()}});
        return targets;
    });
    registry.Add("windowRequests", [] {
        const UIControl* windows = UIControl::Existing();
        return windows ? nlohmann::json(windows->Requests()) : nlohmann::json::array();
    });
}

void StateDump::Register(engine::StateRegistry& registry) {
    // The manager is looked up on each run instead of being captured, so registration may come
    // before it exists; until then the section is null.
    registry.Add("gameData", [] {
        const DataManagerScript* manager = DataManagerScript::Existing();
        return manager ? DumpGameData(manager->GameData) : nlohmann::json();
    });
    // The load flags are a section of their own, which lets a reader tell whether the values in
    // "gameData" and "achievData" have been loaded yet.
    registry.Add("dataManager", [] {
        const DataManagerScript* manager = DataManagerScript::Existing();
        if (!manager) return nlohmann::json();
        return nlohmann::json{{"gameDataLoaded", manager->GameDataLoaded()},
                              {"achievDataLoaded", manager->AchievDataLoaded()}};
    });
    registry.Add("achievData", [] {
        const DataManagerScript* manager = DataManagerScript::Existing();
        return manager ? DumpAchievements(manager->AchievData) : nlohmann::json();
    });
}

}  // namespace game
