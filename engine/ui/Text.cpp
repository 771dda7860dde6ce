/*
 * Places a string in its UIRect's canvas box and queues it on the draw list, skipping text that
 * could not be seen.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Text::Draw(DrawList& list, const Camera* /*camera*/) const {
    const UIRect* rect = GetGameObject().Get<UIRect>();
    if (!rect || text.empty() || color.a == 0) return;
    const UIRect::Box box = rect->CanvasBox();
    const float scale = rect->CanvasScale().y;
    DrawList::Text placed;
    placed.boxOrigin = box.centre - box.size / 2.0f;
    placed.boxSize = box.size;
    // The font follows the vertical canvas scale: size 24 at scale 0.5 is drawn at 12.
    placed.fontSize = fontSize * scale;
    placed.color = color;
    placed.alignH = alignH;
    placed.alignV = alignV;
    placed.wrap = wrap;
    placed.bold = bold;
    if (placed.fontSize >= 1.0f) list.AddText(layer, 0, text, placed);
}

}  // namespace engine
