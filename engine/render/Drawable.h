#pragma once

namespace engine {

class Camera;
class DrawList;

/// A component that puts items into the frame's draw list. Those of active and enabled components are
/// asked to draw in the scene's hierarchy order (Scene::Drawables), which breaks ties between items of
/// equal layer and order.
class Drawable {
public:
    virtual ~Drawable() = default;
    /// `camera` is the scene's main camera, or null when there is none (then world items skip).
    virtual void Draw(DrawList& list, const Camera* camera) const = 0;
};

}  // namespace engine
