#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class UIRect;

/// Moves a fixed-size rectangle (equal anchors) so that its centre lands on a canvas point, whatever its
/// anchors and the scale of the rectangles above it. An axis on which a parent is scaled to nothing is
/// left alone.
void SetCanvasCentre(UIRect& rect, Vec2 canvasPoint);

}  // namespace engine
