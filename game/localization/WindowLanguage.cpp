/*
 * Passes one back entry to both opening and closing, so the two match.
 */
#include "game/localization/WindowLanguage.h"

namespace game {

WindowLanguage::WindowLanguage() {
    id = kId;
}

void WindowLanguage::OpenLanguage() {
    OpenRecording(kBackEntry);
}

void WindowLanguage::CloseLanguage() {
    CloseRemoving(kBackEntry);
}

}  // namespace game
