#pragma once

#include "game/ui/UIWindow.h"

namespace game {

/// The notice "NoInternetConnectionForBonuses": the daily bonuses need a connection. The back key
/// closes it.
class WindowAttention : public UIWindow {
public:
    static constexpr const char* kId = "NoInternetConnectionForBonuses";
    static constexpr const char* kBackEntry = "OpenNoInternetConnectionForBonuses";

    WindowAttention();

    void OpenWindowAttention();
    void CloseWindowAttention();
};

}  // namespace game
