#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <string>

namespace engine {

/// Draws an image (SVG or PNG under the data folder) centred on its object, in world units.
class SpriteRenderer : public Component, public Drawable {
public:
    std::string image;
    Vec2 size{1.0f, 1.0f};  ///< world units before the object's scale
    Color color = Color::White();
    bool flipX = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Draw(DrawList& list, const Camera* camera) const override;
};

}  // namespace engine
