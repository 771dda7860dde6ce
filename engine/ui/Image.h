#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

#include <cstddef>
#include <string>

namespace engine {

class Button;

/// A picture or a plain colour filling the object's UIRect. With `raycastTarget` it catches taps,
/// so a panel keeps them from the buttons and the play field beneath it.
class Image : public Component, public Drawable {
public:
    static constexpr int kInterfaceLayer = 1000;

    std::string sprite;  ///< empty: a plain rectangle of `color`
    Color color = Color::White();
    float fillAmount = 1.0f;  ///< 0..1 from the left
    bool raycastTarget = true;
    int layer = kInterfaceLayer;

    void Draw(DrawList& list, const Camera* camera) const override;

private:
    /// The picture to show: the button's pressed or disabled one where it has them.
    const std::string& Picture(const Button* button) const;

    // The button on the same object, looked up again only when the object's components change
    // (they are only ever added).
    mutable const Button* m_button = nullptr;
    mutable std::size_t m_componentsSeen = 0;
};

}  // namespace engine
