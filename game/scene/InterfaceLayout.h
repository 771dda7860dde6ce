#pragma once

#include "engine/io/JsonReader.h"
#include "game/scene/InterfaceLook.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {
class Resources;
}

namespace game {

/// The layout file of one window (data/ui/<name>.json): its elements by the names of their objects,
/// each holding what differs from the look it starts from. A missing or broken file is logged and every
/// element keeps that look; `Finish` logs the elements that no builder asked for.
class InterfaceLayout {
public:
    /// `name` is the file's name under ui/, without ".json".
    InterfaceLayout(const engine::Resources& resources, const std::string& name);

    /// The element `name`, read over `base`.
    InterfaceLook::Element Element(const char* name, InterfaceLook::Element base);
    InterfaceLook::Button Button(const char* name, InterfaceLook::Button base);
    void Finish() const { m_root.Finish(); }

private:
    std::unique_ptr<nlohmann::json> m_document;
    engine::JsonReader m_root;
};

}  // namespace game
