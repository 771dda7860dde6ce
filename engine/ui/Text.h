#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <string>

namespace engine {

/// A line or a paragraph of UTF-8 text inside the object's UIRect.
class Text : public Component, public Drawable {
public:
    std::string text;
    float fontSize = 48.0f;
    Color color = Color::White();
    DrawList::AlignH alignH = DrawList::AlignH::Centre;
    DrawList::AlignV alignV = DrawList::AlignV::Middle;
    bool wrap = false;
    bool bold = false;
    int layer = 1000;

    void Draw(DrawList& list, const Camera* camera) const override;
};

}  // namespace engine
