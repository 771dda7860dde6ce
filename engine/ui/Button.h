#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A tappable element: a press and a release over its UIRect call the listeners, when interactable.
/// A button that is not interactable still catches the tap (nothing beneath it receives it).
class Button : public Component {
public:
    using Listener = std::function<void()>;

    bool interactable = true;
    /// Tints the Image of the button's object while it is not interactable, unless `disabledSprite` is set.
    Color disabledTint{150, 150, 150, 255};
    /// Pictures that the Image of the button's object shows instead of its own while the finger holds the
    /// button down, and while the button is not interactable; empty keeps the Image's picture.
    std::string pressedSprite;
    std::string disabledSprite;

    /// Set by the tap dispatcher while the touch that went down on the button stays over it.
    void SetPressed(bool pressed) { m_pressed = pressed; }
    bool Pressed() const { return m_pressed; }

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Calls the listeners as a tap would.
    void Click();

private:
    std::vector<Listener> m_listeners;
    bool m_pressed = false;
};

}  // namespace engine
