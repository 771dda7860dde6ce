#include "game/ui/WindowNoInternetConnection.h"

#include "game/ui/UIControl.h"

namespace game {

WindowNoInternetConnection::WindowNoInternetConnection() {
    // The ads and the rate-us actions open the notice by this id; a scene may still set another.
    id = kId;
}

void WindowNoInternetConnection::CloseWindowNoInternetConnection() {
    if (UIControl* windows = UIControl::Instance()) windows->CloseWindow(ID());
}

}  // namespace game
