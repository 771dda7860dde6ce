/*
 * Builds the language window: reads its layout and language list, then creates a row for each
 * entry and wires it to the control that switches languages. The layout starts from built-in
 * values and the file overrides them, but the language list is replaced as a whole or not at all.
 * Build makes the panel, hides its shade, adds the window and the ChangeLanguageControl, then
 * gives each entry a button, a label, a check mark and a LanguageItem. The layer is set last, over
 * the finished tree.
 */
#include "game/scene/LanguageWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/ChangeLanguageControl.h"
#include "game/localization/LanguageItem.h"
#include "game/localization/WindowLanguage.h"
#include "game/scene/WindowKit.h"

namespace game {
namespace {

// A list longer than this would not fit the panel; the game has five languages.
constexpr std::size_t kMaxEntries = 8;

// `entries` comes in as the built-in list and goes back unchanged when the file's list is empty,
// longer than kMaxEntries or has an incomplete entry. Eight entries are accepted, nine are not.
std::vector<LanguageWindowBuilder::Entry> ReadEntries(engine::JsonReader& root,
                                                      std::vector<LanguageWindowBuilder::Entry> entries) {
    std::vector<engine::JsonReader> items = root.Items("languages");
    if (items.empty()) return entries;
    if (items.size() > kMaxEntries) {
        engine::Log::Warning(root.Path() + ".languages: " + std::to_string(items.size()) +
                             " entries, at most " + std::to_string(kMaxEntries) +
                             " fit; the built-in list is used");
        return entries;
    }
    // Collected apart from the built-in list, so a third entry without a label discards the two
    // good ones before it as well, and the two lists never mix.
    std::vector<LanguageWindowBuilder::Entry> read;
    for (engine::JsonReader& item : items) {
        LanguageWindowBuilder::Entry& entry = read.emplace_back();
        item.Read("language", entry.language);
        item.Read("label", entry.label);
        item.Finish();
        if (entry.language.empty() || entry.label.empty()) {
            engine::Log::Warning(item.Path() +
                                 ": an entry needs a language and a label; the built-in list is used");
            return entries;
        }
    }
    return read;
}

}  // namespace

LanguageWindowBuilder::Layout LanguageWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root.Child("panel"), layout.panel);
    engine::JsonReader items = root.Child("items");
    items.Read("firstRow", layout.firstRow);
    items.Read("rowStep", layout.rowStep);
    items.Read("size", layout.itemSize);
    items.Read("fontScale", layout.fontScale);
    items.Read("selectedImage", layout.selectedImage);
    items.Read("otherImage", layout.otherImage);
    items.Read("markImage", layout.markImage);
    InterfaceLayout::Read(items.Child("mark"), layout.mark);
    items.Finish();
    // The built-in list is moved into the call and comes back as the result when the file's list
    // can't be used, so the result must be assigned to the same field.
    layout.entries = ReadEntries(root, std::move(layout.entries));
    root.Finish();
    return layout;
}

WindowLanguage& LanguageWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    const Layout layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const WindowKit::Panel built = m_kit.BuildPanel(WindowLanguage::kId, layout.panel);
    // The list opens over the settings panel, whose shade already keeps the play field out of reach;
    // the panel's close button stays in sight and closes both.
    auto& shade = *built.shade->Get<engine::Image>();
    shade.color.a = 0;
    shade.raycastTarget = false;
    auto& window = WindowKit::AddWindow<WindowLanguage>(built, WindowLanguage::kId);
    auto& control = built.panel->Add<ChangeLanguageControl>();
    control.windowLanguage = &window;
    control.ActiveNonActiveDecor = {layout.selectedImage, layout.otherImage};
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const Entry& entry = layout.entries[i];
        // Rows are fractions of the panel's height: with the defaults the first sits at 0.24 and
        // the fifth at 0.24 + 4 * 0.145 = 0.82.
        const float row = layout.firstRow + layout.rowStep * static_cast<float>(i);
        engine::GameObject& object = m_kit.BuildButton("Language_" + entry.language, *built.panel,
                                                       {0.5f, row}, layout.itemSize, layout.otherImage, {});
        // Filled with the entry's own words instead of a localization key, so each language keeps
        // its own name whichever one is current.
        engine::Text& label = m_kit.BuildText(object.Name() + "Label", object, {0.5f, 0.5f}, layout.itemSize,
                                              m_kit.Look().fontSize * layout.fontScale);
        label.text = entry.label;
        label.color = m_kit.Look().labelColor;
        engine::GameObject& mark = scene.Create(object.Name() + "Mark", &object);
        mark.Add<engine::UIRect>().Place(layout.mark.anchor, layout.mark.offset, layout.mark.size);
        auto& markPicture = mark.Add<engine::Image>();
        markPicture.sprite = layout.markImage;
        // Lets a tap on the mark reach the button beneath it.
        markPicture.raycastTarget = false;
        // Each row starts unmarked and with the unselected picture; the item receives the mark
        // through IconSelected.
        mark.SetActive(false);
        auto& item = object.Add<LanguageItem>();
        item.SystemAnalogLanguage = entry.language;
        item.ItemLanguage = &label;
        item.IconSelected = &mark;
        control.LanguageScripts.push_back(&item);
        // The item sits on the same object as the button, so the captured reference lasts as long
        // as the button does.
        object.Get<engine::Button>()->AddListener([&item] { item.ChangeCurrentLanguage(); });
    }
    // Runs after the loop, when the rows already hang in the tree under the window object, which
    // is the parent of the content.
    WindowKit::SetLayer(built.content->GetTransform().Parent()->GetGameObject(), WindowKit::kWindowLayer);
    return window;
}

}  // namespace game
