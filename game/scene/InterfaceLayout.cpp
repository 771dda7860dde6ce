/*
 * Loads a window's JSON file and lays its values over built-in defaults. The text becomes a
 * document on the heap, a root reader is set on it together with the shared range table, and the
 * `Element`, `Button` and `Read` functions take child readers from that root. Failure to find or
 * parse a file ends in an empty object instead of an error for the caller, so the reading code
 * needs no separate path for it.
 */
#include "game/scene/InterfaceLayout.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <optional>

namespace game {
namespace {

using engine::NumberRange;

constexpr NumberRange kFraction{0.0, 1.0};
// The lower end of 1 refuses zero and negative sizes, while offsets below may go either way from
// the anchor.
constexpr NumberRange kCanvasSize{1.0, 4000.0};
constexpr NumberRange kCanvasOffset{-4000.0, 4000.0};
constexpr NumberRange kFontScale{0.1, 4.0};
constexpr NumberRange kFontSize{1.0, 500.0};

// With exceptions switched off, malformed text gives a discarded value, which is not an object, so
// it takes the same branch as valid JSON of the wrong kind, such as an array.
std::unique_ptr<nlohmann::json> ParseDocument(std::string_view text, const std::string& file) {
    auto document = std::make_unique<nlohmann::json>(nlohmann::json::object());
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object())
        *document = std::move(parsed);
    else
        engine::Log::Error(file + ".json: not a JSON object; the window keeps its built-in layout");
    return document;
}

// Null `resources` count as a file not found and are logged the same way. The name is passed to
// `LoadText` without its extension; ".json" is added for the log only.
std::unique_ptr<nlohmann::json> LoadDocument(const engine::Resources* resources, const std::string& file) {
    const std::optional<std::string> text = resources ? resources->LoadText(file) : std::nullopt;
    if (text) return ParseDocument(*text, file);
    engine::Log::Error(file + ".json not found; the window keeps its built-in layout");
    return std::make_unique<nlohmann::json>(nlohmann::json::object());
}

}  // namespace

InterfaceLayout::InterfaceLayout(const engine::Resources* resources, const std::string& name)
    : InterfaceLayout(LoadDocument(resources, "ui/" + name), name) {}

InterfaceLayout InterfaceLayout::FromText(std::string_view text, const std::string& name) {
    return InterfaceLayout(ParseDocument(text, "ui/" + name), name);
}

// `m_root` is built from `*m_document`, which works because the document is declared first in the
// class and so initialised first. Swapping the two members would make the reader start from an
// unset pointer.
InterfaceLayout::InterfaceLayout(std::unique_ptr<nlohmann::json> document, const std::string& name)
    : m_document(std::move(document)), m_root(*m_document, "ui/" + name + ".json", &Ranges()) {}

// `base` is a copy, so one shared look can serve as the start for many elements without being
// changed by any of them.
InterfaceLook::Element InterfaceLayout::Element(const char* name, InterfaceLook::Element base) {
    InterfaceLook::Read(m_root.Child(name), base);
    return base;
}

InterfaceLook::Button InterfaceLayout::Button(const char* name, InterfaceLook::Button base) {
    InterfaceLook::Read(m_root.Child(name), base);
    return base;
}

// `Finish` comes after the last read, as it reports whatever is still unread. That is why the
// overload with an extra value reads its own key before passing the reader on to this one.
void InterfaceLayout::Read(engine::JsonReader reader, Placement& placement) {
    reader.Read("anchor", placement.anchor);
    reader.Read("offset", placement.offset);
    reader.Read("size", placement.size);
    reader.Finish();
}

void InterfaceLayout::Read(engine::JsonReader reader, PanelLook& panel) {
    reader.Read("size", panel.size);
    reader.Read("titleY", panel.titleY);
    reader.Read("titleKey", panel.titleKey);
    reader.Finish();
}

// Leaves the root unfinished on purpose, unlike the two functions above: a window still has
// sections of its own to read from it, and finishing here would report them as unknown.
void InterfaceLayout::Read(engine::JsonReader& root, HomeWindow& window, const char* pictureKey) {
    Read(root.Child("button"), window.button, pictureKey, window.buttonPicture);
    Read(root.Child("notify"), window.notify, "image", window.notifyImage);
    Read(root.Child("panel"), window.panel);
    Read(root.Child("close"), window.close, "image", window.closeImage);
}

const engine::JsonReader::Ranges& InterfaceLayout::Ranges() {
    // Built on first use and kept until the program ends, since each layout's root reader is given
    // its address. A new numeric key in a layout file needs an entry here, or its value is
    // refused. With `kFraction`, a `titleY` of 1.5 is rejected and a panel keeps its 0.2, which
    // puts the title at 124 of a 620 high panel.
    static const engine::JsonReader::Ranges ranges = {
        // Anchors may reach a few parents' sizes out: a tip's hint sits beside or above its button.
        {"*.anchor", {-4.0, 4.0}},
        {"*.offset", kCanvasOffset},
        {"*.size", kCanvasSize},
        {"*.margin", kCanvasOffset},
        {"*.layer", {0.0, 10'000.0}},
        {"*.count", {0.0, 100.0}},
        {"*.fontSize", kFontSize},
        {"*.nameFontSize", kFontSize},
        {"*.fontScale", kFontScale},
        {"*.labelFontScale", kFontScale},
        // Rows and columns of a panel, as fractions of its height and width.
        {"*.titleY", kFraction},
        {"*.row", kFraction},
        {"*.firstRow", kFraction},
        {"*.rowStep", {0.01, 0.5}},
        {"*.sound", kFraction},
        {"*.music", kFraction},
        {"*.language", kFraction},
        {"*.rate", kFraction},
        {"*.iconColumn", kFraction},
        {"*.labelColumn", kFraction},
        {"*.toggleColumn", kFraction},
        {"*.labelY", kFraction},
        {"*.coinY", kFraction},
        {"tabs.columns", kFraction},
        {"*.iconSize", kCanvasSize},
        {"*.labelSize", kCanvasSize},
        {"*.knobSize", kCanvasSize},
        {"*.markSize", kCanvasSize},
        {"*.badgeSize", kCanvasSize},
        {"*.fishSize", kCanvasSize},
        {"*.checkSize", kCanvasSize},
        {"*.knobX", {0.0, 1000.0}},
        {"*.step", {0.0, 2000.0}},
        {"*.spacing", {0.0, 1000.0}},
        {"*.speed", {0.01, 100.0}},
        {"*.decelerationRate", kFraction},
        {"panel.shadeMargin", {-10'000.0, 0.0}},
        {"stars.count", {0.0, 10.0}},
        {"stars.step", {0.0, 1000.0}},
        {"sortingOrder", {-32768.0, 32767.0}},
        {"tiles.columns", {1.0, 16.0}},
        {"tiles.margin", {0.0, 1000.0}},
        {"tiles.rubbishFishScale", {0.05, 4.0}},
        {"tiles.fishMargin", {0.0, 2000.0}},
        {"tiles.fishSpeed", {0.0, 10'000.0}},
    };
    return ranges;
}

}  // namespace game
