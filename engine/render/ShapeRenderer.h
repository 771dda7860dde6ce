#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

namespace engine {

/// A solid rectangle or circle centred on its object, in world units.
class ShapeRenderer : public Component, public Drawable {
public:
    enum class Shape { Rectangle, Circle };

    Shape shape = Shape::Rectangle;
    Vec2 size{1.0f, 1.0f};  ///< a circle uses size.x as its diameter
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Draw(DrawList& list, const Camera* camera) const override;
};

}  // namespace engine
