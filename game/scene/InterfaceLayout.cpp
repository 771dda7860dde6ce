#include "game/scene/InterfaceLayout.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace game {
namespace {

std::unique_ptr<nlohmann::json> LoadDocument(const engine::Resources& resources, const std::string& file) {
    const std::optional<std::string> text = resources.LoadText(file);
    auto document =
        std::make_unique<nlohmann::json>(nlohmann::json::parse(text.value_or(""), nullptr, false));
    if (!document->is_object()) {
        engine::Log::Error(file + ".json: missing or not a JSON object, its elements take the shared look");
        *document = nlohmann::json::object();
    }
    return document;
}

}  // namespace

InterfaceLayout::InterfaceLayout(const engine::Resources& resources, const std::string& name)
    : m_document(LoadDocument(resources, "ui/" + name)),
      m_root(*m_document, "ui/" + name + ".json", &InterfaceLook::Ranges()) {}

InterfaceLook::Element InterfaceLayout::Element(const char* name, InterfaceLook::Element base) {
    InterfaceLook::Read(m_root.Child(name), base);
    return base;
}

InterfaceLook::Button InterfaceLayout::Button(const char* name, InterfaceLook::Button base) {
    InterfaceLook::Read(m_root.Child(name), base);
    return base;
}

}  // namespace game
