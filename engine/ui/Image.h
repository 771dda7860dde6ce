#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

#include <string>

namespace engine {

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
};

}  // namespace engine
