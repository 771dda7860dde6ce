#pragma once

namespace game {

/// The museum window. For now only the flag that tells the new-species pop-up which of its two roles
/// it plays; the window itself, which sets the flag while it is open, arrives with the museum.
class WindowMuseum {
public:
    /// True while the museum is open: the pop-up then describes a tapped tile instead of announcing the
    /// run's new species.
    static inline bool OpenMuseum = false;
};

}  // namespace game
