#pragma once

#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Image.h"

namespace engine {

/// A skeleton on the interface layer, drawn inside its object's UIRect: the skeleton's frame (the file's
/// "bounds", else its setup pose) is fitted into the rectangle keeping its proportions and centred; a
/// negative rectangle scale mirrors it. Draws nothing without a UIRect.
class SkeletonGraphic : public SkeletonComponent, public Drawable {
public:
    int layer = Image::kInterfaceLayer;
    int order = 0;

    void Draw(DrawList& list, const Camera* camera) const override;
};

}  // namespace engine
