/*
 * Handles one language entry: a tap clears the marks of the whole list, marks this entry, switches
 * the game's texts and closes the list window. Awake has to run first, as it finds the list
 * control the other steps go through.
 */
#include "game/localization/LanguageItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/core/ConstantsManager.h"
#include "game/localization/ChangeLanguageControl.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/WindowLanguage.h"

namespace game {

void LanguageItem::Awake() {
    CurrentImg = GetGameObject().Get<engine::Image>();
    // Climbs from the parent and stops at the nearest control; one that is already set skips the
    // search.
    for (engine::Transform* t = GetTransform().Parent(); t && !changeLanguageControl; t = t->Parent())
        changeLanguageControl = t->GetGameObject().Get<ChangeLanguageControl>();
}

void LanguageItem::Mark(bool selected) {
    if (IconSelected) IconSelected->SetActive(selected);
    if (CurrentImg && changeLanguageControl)
        CurrentImg->sprite = changeLanguageControl->ActiveNonActiveDecor[selected ? 0 : 1];
}

bool LanguageItem::Marked() const {
    return IconSelected && IconSelected->ActiveSelf();
}

void LanguageItem::ChangeCurrentLanguage() {
    if (changeLanguageControl)
        for (LanguageItem* item : changeLanguageControl->LanguageScripts) item->Mark(false);
    // Comes after the loop, which clears this item too if it is listed.
    Mark(true);
    if (engine::SettingsStore* settings = GetScene().GetServices().settings)
        settings->SetString(ConstantsManager::LOCALIZATION_KEY, SystemAnalogLanguage);
    // Stores the language again, as the default when the chosen one has no table.
    LocalizationManager::SetLocalization(SystemAnalogLanguage);
    if (changeLanguageControl && changeLanguageControl->windowLanguage)
        changeLanguageControl->windowLanguage->CloseLanguage();
}

}  // namespace game
