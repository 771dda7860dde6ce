#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;

/// Marks an object whose UIRect bounds what its descendants show and where they catch taps (the
/// visible area of a scroll view). Masks inside masks narrow the area further.
class RectMask : public Component {
public:
    /// The canvas area that `object`'s drawing may paint: the intersection of the rectangles of the
    /// enabled masks on its ancestors (the object's own mask clips only its children). Inactive when
    /// no mask lies above it.
    static DrawList::Clip ClipOf(const GameObject& object);
    /// Whether a canvas point lies inside `clip` (always, when it is inactive).
    static bool Shows(const DrawList::Clip& clip, Vec2 canvas);
};

}  // namespace engine
