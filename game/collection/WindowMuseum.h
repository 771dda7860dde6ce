#pragma once

#include "game/ui/UIWindow.h"

#include <string>

namespace engine {
class ScrollRect;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class MuseumControl;

/// The museum window. The home-screen museum icon opens it on the regular tab; its close button and
/// the back key close it. It owns the icon's skeletal animation (idle, active, alert).
class WindowMuseum : public UIWindow {
public:
    static constexpr const char* kDefaultId = "Museum";
    static constexpr const char* kBackEntry = "OpenMuseum";

    /// The sound the icon makes when tapped; empty for none.
    std::string soundClipChooseScript = "Tap";
    /// The first one created.
    static inline WindowMuseum* Instance = nullptr;
    /// True while the museum is open: the new-species pop-up then describes a tapped tile instead of
    /// announcing the run's new species.
    static inline bool OpenMuseum = false;
    engine::ScrollRect* RegularScroll = nullptr;
    engine::ScrollRect* RareScroll = nullptr;
    engine::ScrollRect* OceanRubbishScroll = nullptr;
    game::MuseumControl* MuseumControl = nullptr;
    /// The museum icon's skeletal animation.
    engine::SkeletonGraphic* SkeletonGraphic = nullptr;
    std::string skeletonDataAsset;
    std::string MuseumActiveAnim = "Active";
    std::string MuseumNonActiveAnim = "Idle";
    std::string MuseumAlert = "Alert";

    WindowMuseum();
    void Awake() override;
    void OnDestroy() override;

    /// The icon's tap: opens the museum on the regular tab.
    void OpenMuseumWindow();
    /// The close button and the back key.
    void CloseMuseums();
};

}  // namespace game
