#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

/// A rectangle of the interface in reference-canvas pixels (1080 x 1920, origin top left, y down),
/// placed inside the rectangle of the nearest parent that has one (or the canvas). The anchors are
/// fractions of the parent; equal anchors pin the centre to one point and `size` is the size, apart
/// anchors stretch and `size` is added. The object's scale scales the rectangle and its children about
/// its centre (window animations rely on it).
class UIRect : public Component {
public:
    struct Box {
        Vec2 centre;
        Vec2 size;
        bool Contains(Vec2 point) const;
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position;  ///< offset of the centre from the anchors' middle
    Vec2 size{100.0f, 100.0f};

    /// Pins the centre at a point of the parent (fractions) with a fixed size.
    void Place(Vec2 anchor, Vec2 offset, Vec2 pixels);
    /// Fills the parent, inset by `margin` on every side.
    void Stretch(float margin = 0.0f);

    Box CanvasBox() const;
    /// The scale of this rectangle on the canvas, own and inherited.
    Vec2 CanvasScale() const { return Resolve().scale; }

private:
    struct Placement {
        Box box;
        Vec2 scale;
    };
    Placement Resolve() const;
};

}  // namespace engine
