/*
 * Reads a window's JSON layout into structs that already hold the built-in values. The constructor
 * loads and parses the file; the Read functions then fill one struct each through a reader given
 * the window's ranges. A failed load becomes an empty object, so callers follow the same path
 * either way.
 */
#include "game/scene/WindowLayout.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <optional>

namespace game {
namespace {

nlohmann::json LoadDocument(const engine::Resources* resources, const std::string& file) {
    const std::optional<std::string> text = resources ? resources->LoadText("ui/" + file) : std::nullopt;
    if (!text) {
        engine::Log::Error("ui/" + file + ".json not found; the window keeps its built-in layout");
        return nlohmann::json::object();
    }
    // Exceptions are off, so malformed text gives a discarded value; that is no object either, and
    // the one check below catches both cases.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object()) return document;
    engine::Log::Error("ui/" + file + ".json: not a JSON object; the window keeps its built-in layout");
    return nlohmann::json::object();
}

}  // namespace

std::vector<WindowLayout::Key> WindowLayout::PlacementKeys() {
    return {{"anchor", {0.0, 1.0}}, {"offset", {-4000.0, 4000.0}}, {"size", {1.0, 4000.0}}};
}

std::vector<WindowLayout::Key> WindowLayout::PanelKeys() {
    return {{"size", {1.0, 4000.0}}, {"titleY", {0.0, 1.0}}};
}

void WindowLayout::Read(engine::JsonReader reader, PanelLook& panel) {
    reader.Read("size", panel.size);
    reader.Read("titleY", panel.titleY);
    reader.Read("titleKey", panel.titleKey);
    reader.Finish();
}

// Joins object and key into one path: "panel" with "titleY" gives "panel.titleY".
engine::JsonReader::Ranges WindowLayout::MakeRanges(const Objects& objects) {
    engine::JsonReader::Ranges ranges;
    for (const auto& [object, keys] : objects)
        for (const Key& key : keys) ranges.emplace(std::string(object) + "." + key.name, key.range);
    return ranges;
}

// `m_document` is declared before `m_root` and so is ready when the reader is built from it; keep
// that order.
WindowLayout::WindowLayout(const engine::Resources* resources, const std::string& window,
                           const engine::JsonReader::Ranges& ranges)
    : m_document(LoadDocument(resources, window)), m_root(m_document, "ui/" + window + ".json", &ranges) {}

void WindowLayout::Read(engine::JsonReader reader, Placement& placement) {
    reader.Read("anchor", placement.anchor);
    reader.Read("offset", placement.offset);
    reader.Read("size", placement.size);
    reader.Finish();
}

}  // namespace game
