#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <functional>
#include <vector>

namespace engine {

/// A tappable element: a press and a release over its UIRect call the listeners, when interactable.
/// A button that is not interactable still catches the tap (nothing beneath it receives it).
class Button : public Component {
public:
    using Listener = std::function<void()>;

    bool interactable = true;
    /// Tints the Image of the button's object while it is not interactable.
    Color disabledTint{150, 150, 150, 255};

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Calls the listeners as a tap would.
    void Click();

private:
    std::vector<Listener> m_listeners;
};

}  // namespace engine
