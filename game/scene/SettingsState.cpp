/*
 * Exposes the settings panel, the language window and the rate link as JSON sections of a state
 * registry. Registration only stores functions; the values are gathered when a section's function
 * runs, by searching the scene's components and reading static members. Anything absent from the
 * scene becomes null, false or an empty list, so a section can be read before its window exists.
 * Nothing here changes the game.
 */
#include "game/scene/SettingsState.h"

#include "engine/app/StateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantsManager.h"
#include "game/localization/ChangeLanguageControl.h"
#include "game/localization/LanguageItem.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextLocalization.h"
#include "game/ui/MusicToggleController.h"
#include "game/ui/SoundToggleController.h"
#include "game/ui/WindowRateUs.h"
#include "game/ui/WindowSettings.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

/// The first component of type T, shown or hidden.
template <typename T>
const T* Find(const engine::Scene& scene) {
    // The dynamic_cast also accepts classes derived from T, and the scene's component order
    // decides which one wins if there are several.
    for (engine::Component* component : scene.Components())
        if (const auto* match = dynamic_cast<const T*>(component)) return match;
    return nullptr;
}

// Null means that there is no settings store or that the key was never written, which keeps "never
// stored" apart from a stored 0.
nlohmann::json StoredOrNull(const engine::Scene& scene, const std::string& key) {
    const engine::SettingsStore* settings = scene.GetServices().settings;
    if (!settings || !settings->HasKey(key)) return nullptr;
    return settings->GetInt(key);
}

// Takes the common base, so the sound and music toggles share one format; a toggle that was not
// found gives null.
nlohmann::json DumpToggle(const ToggleSwitch* toggle) {
    if (!toggle) return nullptr;
    return {{"IsOn", toggle->ShownOn()}, {"switching", toggle->switching}, {"knobX", toggle->KnobX()}};
}

nlohmann::json DumpSettings(const engine::Scene& scene) {
    const WindowSettings* window = WindowSettings::Instance;
    // Without a settings window the button stays null, and "buttonEnabled" below is reported as
    // false rather than null.
    const engine::Button* button = window ? window->currentButton : nullptr;
    return {{"Sound", StoredOrNull(scene, ConstantsManager::SOUND_KEY)},
            {"Music", StoredOrNull(scene, ConstantsManager::MUSIC_KEY)},
            {"soundToggle", DumpToggle(Find<SoundToggleController>(scene))},
            {"musicToggle", DumpToggle(Find<MusicToggleController>(scene))},
            {"buttonEnabled", button && button->Enabled()}};
}

/// The objects whose localized text is not what the current language's table gives for its key.
nlohmann::json StaleTexts(const engine::Scene& scene) {
    nlohmann::json stale = nlohmann::json::array();
    for (engine::Component* component : scene.Components()) {
        const auto* localized = dynamic_cast<const TextLocalization*>(component);
        // A component with no text object to write to has nothing to compare and is skipped, not
        // reported as stale.
        if (!localized || !localized->Output()) continue;
        // The expected text is rebuilt from the key in three steps: table lookup, parameter
        // replacement, then ParceText. An empty result list means that each compared text matches.
        const std::string expected = TextLocalization::ParceText(
            localized->ReplaceParams(LocalizationManager::GetTextByKey(localized->Key())));
        if (localized->Output()->text != expected) stale.push_back(localized->GetGameObject().Name());
    }
    return stale;
}

nlohmann::json DumpLanguage(const engine::Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    // Marked entries are collected in a list, so that none or two marked languages would be
    // visible in the result.
    nlohmann::json marked = nlohmann::json::array();
    if (const ChangeLanguageControl* control = Find<ChangeLanguageControl>(scene)) {
        for (const LanguageItem* item : control->LanguageScripts) {
            list.push_back(item->SystemAnalogLanguage);
            if (item->Marked()) marked.push_back(item->SystemAnalogLanguage);
        }
    }
    return {{"current", LocalizationManager::Localization()},
            {"list", list},
            {"marked", marked},
            {"staleTexts", StaleTexts(scene)}};
}

}  // namespace

void SettingsState::Register(engine::StateRegistry& registry, const engine::Scene& scene) {
    // The functions keep a reference to the scene, which must therefore outlive their use by the
    // registry.
    registry.Add("settings", [&scene] { return DumpSettings(scene); });
    registry.Add("language", [&scene] { return DumpLanguage(scene); });
    registry.Add("rateUs", [] {
        // Both branches are wrapped as JSON because the conditional needs one common type; the
        // default-constructed value is null.
        return nlohmann::json{{"url", WindowRateUs::LastOpenedUrl.empty()
                                          ? nlohmann::json()
                                          : nlohmann::json(WindowRateUs::LastOpenedUrl)}};
    });
}

}  // namespace game
