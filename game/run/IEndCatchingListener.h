#pragma once

namespace game {

/// Called when the hook is back at the surface at the end of a run.
class IEndCatchingListener {
public:
    virtual ~IEndCatchingListener() = default;
    virtual void EndCatching() = 0;
};

}  // namespace game
