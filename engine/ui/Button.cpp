#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Listeners may add or remove listeners of this very button.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners) listener();
}

}  // namespace engine
