#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/io/JsonReader.h"

#include <string>

namespace engine {
class Resources;
class UIRect;
}  // namespace engine

namespace game {

class InterfaceLayout;

/// The shared look of the interface (data/ui/look.json), and the shape of one element of an interface
/// file: each element names only what differs from the look it starts from.
struct InterfaceLook {
    /// One element of the interface: where it sits in its parent and what it shows. A text uses the
    /// text fields and `color`, a picture `image` and `color` as a tint.
    struct Element {
        /// Pinned at `anchor` (fractions of the parent) with `offset` and `size` in canvas pixels; or,
        /// with `stretch`, over the whole parent inset by `margin` and moved by `offset`.
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 offset;
        engine::Vec2 size{100.0f, 100.0f};
        bool stretch = false;
        float margin = 0.0f;
        std::string image;
        std::string pressedImage;
        std::string disabledImage;
        engine::Color color = engine::Color::White();
        /// A localization key, or else a fixed `text`.
        std::string key;
        std::string text;
        float fontSize = 64.0f;
        bool bold = true;
        bool wrap = false;
        std::string clips;
        std::string dataFile;
        /// Above the interface's own layer; 0 keeps the parent's.
        int layer = 0;
        /// How many of the element to make, where a window makes several.
        int count = 1;
        /// A button that clicks when tapped (while the sound is on).
        bool tapSound = false;

        void Place(engine::UIRect& rect) const;
    };
    struct Button {
        Element face;
        /// No label without a key.
        Element label;
    };

    /// The windows' layer above the interface's.
    int layer = 100;
    std::string panelImage = "art/ui/panel.svg";
    engine::Color shade{0, 0, 0, 140};
    /// Negative: the shade reaches past the screen's edges whatever the window's size.
    float shadeMargin = -2000.0f;
    /// The button pictures by colour, for the builders that choose one.
    std::string blueButton = "art/ui/button_blue.svg";
    std::string yellowButton = "art/ui/button_yellow.svg";
    Element text;
    Element title;
    Button button;
    std::string tipClips = "clips/tutorial.json";
    Element tipPointer;
    Element tipHint;

    /// Reads "ui/look"; what is missing or wrong keeps the built-in look, with a log line.
    static InterfaceLook Load(const engine::Resources& resources);
    /// The look held by `file`, read as "ui/look" is.
    static InterfaceLook Read(InterfaceLayout& file);
    /// Reads what `reader` holds over `element`.
    static void Read(engine::JsonReader reader, Element& element);
    static void Read(engine::JsonReader reader, Button& button);
};

}  // namespace game
