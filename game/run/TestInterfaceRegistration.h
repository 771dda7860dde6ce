#pragma once

#include "engine/core/Component.h"
#include "game/run/IEndCatchingListener.h"
#include "game/run/IStartCatchingListener.h"

#include <optional>
#include <vector>

namespace game {

/// The registry of the run: start listeners are told when the player casts, end listeners when the
/// hook is back at the surface, each in order of registration. Start notifications walk a copy of the
/// list, so listeners registered meanwhile (new fish) wait for the next cast. Listeners unregister
/// when they are disabled or destroyed, so no notification reaches a destroyed object.
class TestInterfaceRegistration : public engine::Component {
public:
    void RegisterStartCatching(IStartCatсhingListener* listener);
    void RegisterEndCatching(IEndCatchingListener* listener);
    /// Removes the first occurrence; nothing happens when the listener is not there.
    void UnregisterStartCatching(IStartCatсhingListener* listener);
    void UnregisterEndCatching(IEndCatchingListener* listener);

    void NotifyStartCatching();
    void NotifyEndCatching();

    /// Absent until the first registration, as the lists are created lazily.
    std::optional<std::vector<IStartCatсhingListener*>> startCatching;
    std::optional<std::vector<IEndCatchingListener*>> endCatching;
};

}  // namespace game
