#pragma once

#include "engine/core/Vec2.h"
#include "engine/io/JsonReader.h"
#include "engine/io/NumberRange.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

/// The layout file of one window, data/ui/<Window>.json, read against that window's own table of
/// ranges: every number must lie in the range of its key path, or it is logged and the built-in value
/// is kept. A missing or malformed file is logged and the whole built-in layout is used.
class WindowLayout {
public:
    struct Key {
        const char* name;
        engine::NumberRange range;
    };
    /// The keys of one object of the file by its path ("panel", "toggle"), each with its range.
    using Objects = std::vector<std::pair<const char*, std::vector<Key>>>;

    /// Where an element sits in its parent: anchor (fractions), offset and size on the reference canvas.
    struct Placement {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 offset;
        engine::Vec2 size{100.0f, 100.0f};
    };
    /// The keys of a placement, for a window's table.
    static std::vector<Key> PlacementKeys();

    /// A window's panel: its size on the reference canvas and its title, at `titleY` of its height.
    struct PanelLook {
        engine::Vec2 size{860.0f, 620.0f};
        float titleY = 0.2f;
        std::string titleKey;
    };
    static std::vector<Key> PanelKeys();
    static void Read(engine::JsonReader reader, PanelLook& panel);

    static engine::JsonReader::Ranges MakeRanges(const Objects& objects);

    /// Reads "ui/<window>" from `resources` (null reads nothing).
    WindowLayout(const engine::Resources* resources, const std::string& window,
                 const engine::JsonReader::Ranges& ranges);
    WindowLayout(const WindowLayout&) = delete;
    WindowLayout& operator=(const WindowLayout&) = delete;

    engine::JsonReader& Root() { return m_root; }
    static void Read(engine::JsonReader reader, Placement& placement);

private:
    nlohmann::json m_document;
    engine::JsonReader m_root;
};

}  // namespace game
