/*
 * Gives the panel its id and closes it through the base class.
 */
#include "game/ui/WindowThereNoVideoToShow.h"

namespace game {

WindowThereNoVideoToShow::WindowThereNoVideoToShow() {
    id = kId;
}

void WindowThereNoVideoToShow::CloseWindowThereNoVideoToShow() {
    CloseThisWindow();
}

}  // namespace game
