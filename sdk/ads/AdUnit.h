#pragma once

#include <functional>

namespace sdk {

/// One advertisement of the ad network (a rewarded video or an interstitial) as the game sees it:
/// load it, ask whether it is loaded, show it, and hear back through callbacks, always on the main
/// thread. A shown advertisement is used up; load a new one to show again.
class AdUnit {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void()> failedToLoad;
        std::function<void()> opening;
        /// Rewarded videos only: the viewer watched long enough to earn the reward.
        std::function<void()> earnedReward;
        std::function<void()> closed;
    };

    virtual ~AdUnit() = default;

    /// Replaces every callback; pass `{}` to unregister them all.
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    /// Starts loading; the outcome arrives later as `loaded` or `failedToLoad`.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    /// On screen now (between `opening` and `closed`).
    virtual bool IsShowing() const = 0;
    /// Shows a loaded advertisement; does nothing otherwise.
    virtual void Show() = 0;
};

}  // namespace sdk
