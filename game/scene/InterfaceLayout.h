#pragma once

#include "engine/core/Vec2.h"
#include "engine/io/JsonReader.h"
#include "game/scene/InterfaceLook.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Resources;
}

namespace game {

/// The layout file of one window, data/ui/<name>.json, and the one table of ranges every number of
/// those files is read against: a number outside the range of its key path, or one the table does not
/// list, is logged with the file, its path and the value, and the built-in value is kept. A missing or
/// malformed file is logged and the window keeps its whole built-in layout.
///
/// The interface's files name their elements by the names of their objects, each holding what differs
/// from the look it starts from (`Element`, `Button`); a pop-up window's file holds the parts of that
/// window by their roles (`Root`, with `Placement`, `PanelLook` and `HomeWindow` for the common
/// shapes).
class InterfaceLayout {
public:
    /// `name` is the file's name under ui/, without ".json"; null `resources` read nothing.
    InterfaceLayout(const engine::Resources* resources, const std::string& name);
    /// The file `name` from its text, read as a file of that name would be.
    static InterfaceLayout FromText(std::string_view text, const std::string& name);

    /// The whole file of a window, read by the window's `Layout::Read(InterfaceLayout&)`.
    template <typename Layout>
    static Layout ReadWindow(const engine::Resources* resources, const std::string& name) {
        InterfaceLayout file(resources, name);
        return Layout::Read(file);
    }

    /// The element `name`, read over `base`.
    InterfaceLook::Element Element(const char* name, InterfaceLook::Element base);
    InterfaceLook::Button Button(const char* name, InterfaceLook::Button base);
    engine::JsonReader& Root() { return m_root; }
    /// Logs the keys of the file that nothing read.
    void Finish() const { m_root.Finish(); }

    /// Where a part of a window sits in its parent: anchor (fractions), offset and size on the
    /// reference canvas.
    struct Placement {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 offset;
        engine::Vec2 size{100.0f, 100.0f};
    };
    static void Read(engine::JsonReader reader, Placement& placement);
    /// A placement with one value of its own beside it: its picture, its text's key or scale.
    template <typename Value>
    static void Read(engine::JsonReader reader, Placement& placement, const char* key, Value& value) {
        reader.Read(key, value);
        Read(std::move(reader), placement);
    }

    /// A window's panel: its size on the reference canvas and its title, at `titleY` of its height.
    struct PanelLook {
        engine::Vec2 size{860.0f, 620.0f};
        float titleY = 0.2f;
        std::string titleKey;
    };
    static void Read(engine::JsonReader reader, PanelLook& panel);

    /// What a window opened by a button of the home screen begins its file with: the button, the
    /// mark the button carries, the panel and the panel's close button.
    struct HomeWindow {
        Placement button;
        /// The button's picture: an image, or the data file of the skeleton that draws it.
        std::string buttonPicture;
        Placement notify{{0.85f, 0.15f}, {}, {56.0f, 56.0f}};
        std::string notifyImage = "art/ui/badge_new.svg";
        PanelLook panel;
        Placement close{{0.93f, 0.05f}, {}, {110.0f, 110.0f}};
        std::string closeImage = "art/ui/icon_close.svg";
    };
    /// Reads the window's four parts from the file's root, the button's picture under `pictureKey`.
    static void Read(engine::JsonReader& root, HomeWindow& window, const char* pictureKey);

    /// The range of every number of the files under ui/, by key path ("tiles.size") or by key
    /// ("*.anchor") where a key means the same in every object.
    static const engine::JsonReader::Ranges& Ranges();

private:
    InterfaceLayout(std::unique_ptr<nlohmann::json> document, const std::string& name);

    // On the heap: the readers keep its address.
    std::unique_ptr<nlohmann::json> m_document;
    engine::JsonReader m_root;
};

}  // namespace game
