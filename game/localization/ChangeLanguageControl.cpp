/*
 * Marks the first list item whose table name equals the current language, letter case included;
 * without a match, no item's mark changes.
 */
#include "game/localization/ChangeLanguageControl.h"

#include "game/localization/LanguageItem.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void ChangeLanguageControl::Start() {
    SetOneLanguage(LocalizationManager::Localization());
}

void ChangeLanguageControl::SetOneLanguage(const std::string& language) {
    for (LanguageItem* item : LanguageScripts) {
        if (item->SystemAnalogLanguage != language) continue;
        item->Mark(true);
        return;
    }
}

}  // namespace game
