#pragma once

#include <functional>
#include <utility>

namespace game {

/// Calls a callback only when one is set; used to raise notifications that may have no subscriber.
class SafetyAction {
public:
    template <typename... Params, typename... Args>
    static void SafeInvoke(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) action(std::forward<Args>(args)...);
    }
};

}  // namespace game
