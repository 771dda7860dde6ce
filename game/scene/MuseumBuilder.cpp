/*
 * Builds the museum window and the button that opens it. Layout::Read fills the layout section by
 * section, and ById turns each catalogue into a list whose index is the species id. Build then
 * works in a fixed order: panel, MuseumControl, tab buttons, the three scrolling tabs with their
 * tiles, and last the WindowMuseum, because it copies pointers the tabs stored in the
 * MuseumControl. The tiles are built before the window exists, so their pointer to it is filled in
 * afterwards.
 */
#include "game/scene/MuseumBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/collection/AquariumControl.h"
#include "game/collection/MovementFishInAquarium.h"
#include "game/collection/MuseumButton.h"
#include "game/collection/WindowMuseum.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/TextLocalization.h"
#include "game/population/FishDataScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/scene/WindowKit.h"

#include <algorithm>

namespace game {
namespace {

using Layout = MuseumBuilder::Layout;

void ReadIcon(engine::JsonReader reader, Layout& layout) {
    reader.Read("anchor", layout.iconAnchor);
    reader.Read("size", layout.iconSize);
    reader.Read("dataFile", layout.iconDataFile);
    reader.Read("activeAnim", layout.activeAnim);
    reader.Read("idleAnim", layout.idleAnim);
    reader.Read("alertAnim", layout.alertAnim);
    reader.Read("sound", layout.sound);
    reader.Finish();
}

// The panel and its close button are separate children of the file's root, so each comes with its
// own reader.
void ReadFrame(engine::JsonReader panel, engine::JsonReader close, Layout& layout) {
    InterfaceLayout::Read(std::move(panel), layout.panel);
    close.Read("anchor", layout.closeAnchor);
    close.Read("size", layout.closeSize);
    close.Read("image", layout.closeImage);
    close.Finish();
}

void ReadTabs(engine::JsonReader reader, Layout& layout) {
    reader.Read("row", layout.tabRow);
    reader.Read("columns", layout.tabColumns);
    reader.Read("size", layout.tabSize);
    reader.Read("fontScale", layout.tabFontScale);
    reader.Read("image", layout.tabImage);
    reader.Read("shadeImage", layout.tabShadeImage);
    reader.Read("markImage", layout.tabMarkImage);
    reader.Read("markSize", layout.tabMarkSize);
    reader.Read("accentColor", layout.accentColor);
    reader.Read("nonAccentColor", layout.nonAccentColor);
    // Read into a copy, so that a list of the wrong length never touches the layout.
    // BuildTabButton indexes tabKeys with 0 to 2 and relies on this: a file with two keys is
    // logged and the three defaults stay.
    std::vector<std::string> keys = layout.tabKeys;
    reader.Read("keys", keys);
    // One label per tab; a list of another length would leave a tab without its label.
    if (keys.size() == layout.tabKeys.size()) {
        layout.tabKeys = keys;
    } else {
        engine::Log::Error("config " + reader.Path() + ".keys: " + std::to_string(keys.size()) +
                           " keys instead of 3, using the default");
    }
    reader.Finish();
}

void ReadScroll(engine::JsonReader reader, Layout& layout) {
    reader.Read("anchor", layout.scrollAnchor);
    reader.Read("size", layout.scrollSize);
    reader.Read("decelerationRate", layout.decelerationRate);
    reader.Finish();
}

void ReadTiles(engine::JsonReader reader, Layout& layout) {
    reader.Read("columns", layout.tileColumns);
    reader.Read("size", layout.tileSize);
    reader.Read("spacing", layout.tileSpacing);
    reader.Read("margin", layout.tileMargin);
    reader.Read("frameImage", layout.frameImage);
    reader.Read("waterImage", layout.waterImage);
    reader.Read("lockImage", layout.lockImage);
    reader.Read("badgeImage", layout.badgeImage);
    reader.Read("badgeSize", layout.badgeSize);
    reader.Read("fishSize", layout.fishSize);
    reader.Read("rubbishFishScale", layout.rubbishFishScale);
    reader.Read("closedTint", layout.closedTint);
    reader.Read("nameFontSize", layout.nameFontSize);
    reader.Read("nameColor", layout.nameColor);
    reader.Read("fishMargin", layout.fishMargin);
    reader.Read("fishSpeed", layout.fishSpeed);
    reader.Finish();
}

}  // namespace

// Each helper finishes the child reader it is given; the root is finished last, after every
// section has been taken from it.
Layout Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    root.Read("windowId", layout.windowId);
    root.Read("sortingOrder", layout.sortingOrder);
    ReadIcon(root.Child("icon"), layout);
    ReadFrame(root.Child("panel"), root.Child("closeButton"), layout);
    ReadTabs(root.Child("tabs"), layout);
    ReadScroll(root.Child("scroll"), layout);
    ReadTiles(root.Child("tiles"), layout);
    root.Finish();
    return layout;
}

// Makes a list in which position equals species id, with null in the gaps. Entries with ids 2, 0
// and 2 give three slots: the entry with id 0, a null, and the first of the two with id 2.
std::vector<std::shared_ptr<FishDataScript>> MuseumBuilder::ById(
    const std::vector<std::shared_ptr<FishDataScript>>& entries, const char* kind) {
    std::vector<std::shared_ptr<FishDataScript>> byId;
    for (const std::shared_ptr<FishDataScript>& entry : entries) {
        if (!entry) continue;
        // The id becomes an index and sets the length of the list, so it is checked before the
        // cast to an unsigned type, where a negative id would turn into a huge number. kMaxTiles -
        // 1 is the last id accepted.
        if (entry->Id < 0 || entry->Id >= kMaxTiles) {
            engine::Log::Error(std::string("museum: ") + kind + " species id " + std::to_string(entry->Id) +
                               " is outside [0, " + std::to_string(kMaxTiles - 1) + "], it gets no tile");
            continue;
        }
        const auto id = static_cast<std::size_t>(entry->Id);
        // Grows only when needed, whatever the order of the ids; the new slots are null pointers.
        if (byId.size() <= id) byId.resize(id + 1);
        // The first entry with an id wins, and later duplicates are dropped without a log line.
        if (!byId[id]) byId[id] = entry;
    }
    return byId;
}

MuseumControl& MuseumBuilder::Build() {
    WindowKit::Panel built = m_widgets.BuildPanel("WindowMuseum", m_layout.panel);
    // The window object is reached as the parent of the content. WindowMuseum goes on it rather
    // than on the content, which the window holds as its windowObject.
    engine::GameObject& root = built.content->GetTransform().Parent()->GetGameObject();
    engine::GameObject& panel = *built.panel;
    // The model first: the tiles and buttons it is given are wired as they are built.
    m_museum = &m_scene.Create("MuseumControl").Add<MuseumControl>();
    m_museum->InterfaceRegistration = m_links.registry;
    m_museum->CheckCatch = m_links.hook;
    // The last argument is a reference to the control's own pointer, which BuildTabButton sets to
    // the new button.
    BuildTabButton(0, panel, m_museum->RegularFishBttn);
    BuildTabButton(1, panel, m_museum->RareFishBttn);
    BuildTabButton(2, panel, m_museum->OceanRubbishBttn);

    // Without a spawner the catalogue is empty: the tab still gets its scroll view, but no tiles.
    const auto catalogue = [this](FishType type, const char* kind) {
        return m_links.spawner ? ById(m_links.spawner->Catalogue(type), kind)
                               : std::vector<std::shared_ptr<FishDataScript>>{};
    };
    BuildTab(Tab::Regular, panel, catalogue(FishType::TypeRegular, "regular"));
    BuildTab(Tab::Rare, panel, catalogue(FishType::TypeRare, "rare"));
    BuildTab(Tab::OceanRubbish, panel, catalogue(FishType::TypeGarbage, "rubbish"));

    engine::GameObject& close = m_widgets.BuildButton("MuseumCloseButton", panel, m_layout.closeAnchor,
                                                      m_layout.closeSize, m_layout.closeImage, {});
    auto& window = root.Add<WindowMuseum>();
    window.id = m_layout.windowId;
    window.windowObject = built.content;
    window.inputBlocker = built.shade;
    window.MuseumControl = m_museum;
    // BuildTab stored these scrolls in the MuseumControl, so all three tabs must be built before
    // this point.
    window.RegularScroll = m_museum->RegularScroll;
    window.RareScroll = m_museum->RareScroll;
    window.OceanRubbishScroll = m_museum->OceanScroll;
    window.MuseumActiveAnim = m_layout.activeAnim;
    window.MuseumNonActiveAnim = m_layout.idleAnim;
    window.MuseumAlert = m_layout.alertAnim;
    window.soundClipChooseScript = m_layout.sound;
    m_window = &window;
    m_museum->windowMuseum = &window;
    // Completes the tiles made by BuildTile, which had no window to point to yet. A tile added to
    // a tab after this loop would need its WindowMuseum set separately.
    for (MuseumControl::MuseumClickState tab : MuseumControl::kTabs)
        for (AquariumControl* tile : *m_museum->TabOf(tab).tiles) tile->WindowMuseum = &window;
    close.Get<engine::Button>()->AddListener([&window] { window.CloseMuseums(); });
    // Beneath the other pop-ups: a species' description opens over the museum.
    WindowKit::SetLayer(root, m_layout.sortingOrder);
    // The icon is created outside the window's tree and after SetLayer, so it doesn't take the
    // window's sorting order.
    BuildIcon(window);
    return *m_museum;
}

void MuseumBuilder::BuildIcon(WindowMuseum& window) {
    engine::GameObject& icon = m_scene.Create("MuseumButton");
    icon.Add<engine::UIRect>().Place(m_layout.iconAnchor, {}, m_layout.iconSize);
    // The whole square catches the tap; the skeleton draws the icon.
    icon.Add<engine::Image>().color = {0, 0, 0, 0};
    icon.Add<engine::Button>().AddListener([&window] { window.OpenMuseumWindow(); });
    auto& skeleton = icon.Add<engine::SkeletonGraphic>();
    skeleton.dataFile = m_layout.iconDataFile;
    skeleton.unscaledTime = true;
    window.SkeletonGraphic = &skeleton;
    // The same data file as the skeleton component above, so the window knows both the component
    // and the file it plays.
    window.skeletonDataAsset = m_layout.iconDataFile;
    // Hidden during a run and in the tutorial, like the upgrade buttons beside it.
    if (m_links.upgrades) m_links.upgrades->ActionButtonsGo.push_back(&icon);
}

// Builds one tab's button with its shade, label and alert mark. `index` must be 0, 1 or 2, as it
// picks both the object name and the label key.
void MuseumBuilder::BuildTabButton(int index, engine::GameObject& panel, MuseumButton*& button) {
    static constexpr const char* kNames[] = {"RegularTab", "RareTab", "RubbishTab"};
    // Spreads the three tabs evenly between the two ends in tabColumns: ends of 0.2 and 0.8 give
    // columns at 0.2, 0.5 and 0.8.
    const float column = m_layout.tabColumns.x +
                         (m_layout.tabColumns.y - m_layout.tabColumns.x) * 0.5f * static_cast<float>(index);
    engine::GameObject& object = m_scene.Create(kNames[index], &panel);
    object.Add<engine::UIRect>().Place({column, m_layout.tabRow}, {}, m_layout.tabSize);
    object.Add<engine::Image>().sprite = m_layout.tabImage;
    auto& tab = object.Add<MuseumButton>();
    object.Add<engine::Button>().AddListener([&tab] { tab.OnClick(); });
    engine::GameObject& shade =
        m_widgets.BuildPicture(std::string(kNames[index]) + "Shade", object,
                               {{0.5f, 0.5f}, {}, m_layout.tabSize}, m_layout.tabShadeImage);
    // The layout holds a scale, not a size: a tabFontScale of 0.5 gives a font size of 32.
    engine::Text& label = m_widgets.BuildText((std::string(kNames[index]) + "Label").c_str(), object,
                                              {0.5f, 0.5f}, m_layout.tabSize, m_layout.tabFontScale * 64.0f,
                                              m_layout.tabKeys[static_cast<std::size_t>(index)]);
    engine::GameObject& mark =
        m_widgets.BuildPicture(std::string(kNames[index]) + "Mark", object,
                               {{0.93f, 0.12f}, {}, m_layout.tabMarkSize}, m_layout.tabMarkImage);
    mark.SetActive(false);
    tab.Shadow = &shade;
    tab.Alert = &mark;
    tab.ButtonName = &label;
    tab.AccentColorBg = m_layout.accentColor;
    tab.NonAccentColorBg = m_layout.nonAccentColor;
    // Comes after the shade, label and colours are assigned, so the button is complete when its
    // state is first set. Only the first tab starts selected.
    tab.ShowSelected(index == 0);
    button = &tab;
}

// Builds one scroll view: the view clips and catches drags, the content inside it is as tall as
// all its rows, and the tiles hang under the content. `species` is a list from ById, so it may
// hold nulls.
void MuseumBuilder::BuildTab(Tab tab, engine::GameObject& panel,
                             const std::vector<std::shared_ptr<FishDataScript>>& species) {
    const std::string name = MuseumControl::TabName(tab);
    engine::GameObject& view = m_scene.Create(name + "Scroll", &panel);
    view.Add<engine::UIRect>().Place(m_layout.scrollAnchor, {}, m_layout.scrollSize);
    // Catches the drags that start between the tiles.
    view.Add<engine::Image>().color = {0, 0, 0, 0};
    view.Add<engine::RectMask>();
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.decelerationRate = m_layout.decelerationRate;
    engine::GameObject& content = m_scene.Create(name + "Content", &view);
    // Rounds up, so a part-filled row counts as a whole one: with 3 columns, 7 slots give 9 / 3 =
    // 3 rows, 6 give 8 / 3 = 2, and none give 0. Gaps in the ids count too, since they also get a
    // tile.
    const int rows = (static_cast<int>(species.size()) + m_layout.tileColumns - 1) / m_layout.tileColumns;
    // A margin above and below, the rows, and one gap fewer than there are rows. With a margin of
    // 20, tiles 200 high and a spacing of 10, three rows take 40 + 600 + 20 = 660. The max keeps
    // an empty tab from subtracting a gap, which leaves just the two margins.
    const float height = 2.0f * m_layout.tileMargin + static_cast<float>(rows) * m_layout.tileSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * m_layout.tileSpacing.y;
    auto& contentRect = content.Add<engine::UIRect>();
    // Anchored at the middle of the view's top edge and moved down by half its height, so the
    // content's top edge meets the view's. A height of 660 puts the centre at 330 and the content
    // from 0 to 660.
    contentRect.Place({0.5f, 0.0f}, {0.0f, height / 2.0f}, {m_layout.scrollSize.x, height});
    scroll.content = &contentRect;

    MuseumControl::Tab parts = m_museum->TabOf(tab);
    // Null slots get a tile as well, so a tile's place in the list is always its species id.
    for (std::size_t id = 0; id < species.size(); ++id)
        parts.tiles->push_back(&BuildTile(tab, static_cast<int>(id), content, species[id]));
    // The MuseumControl keeps a separate pair of pointers for each tab; Build later copies the
    // scrolls from here into the window.
    switch (tab) {
        case Tab::Regular:
            m_museum->RegularScroll = &scroll;
            m_museum->RegularObj = &view;
            break;
        case Tab::Rare:
            m_museum->RareScroll = &scroll;
            m_museum->RareObj = &view;
            break;
        case Tab::OceanRubbish:
            m_museum->OceanScroll = &scroll;
            m_museum->RubbishObj = &view;
            break;
    }
    // Each of the three views starts hidden, whichever tab button starts selected.
    view.SetActive(false);
}

// Builds one tile: frame, water, fish, lock, name and "new" badge, then the AquariumControl that
// ties them together and the component that moves the fish. `entry` may be null for an id without
// a species; the tile is then built with no skin chosen and its name not bold.
AquariumControl& MuseumBuilder::BuildTile(Tab tab, int id, engine::GameObject& content,
                                          const std::shared_ptr<FishDataScript>& entry) {
    const Layout& l = m_layout;
    const std::string name = std::string("Tile_") + MuseumControl::TabName(tab) + "_" + std::to_string(id);
    // Tiles fill the rows from left to right: with 3 columns, id 7 lands in column 1 of row 2,
    // both counted from 0.
    const int column = id % l.tileColumns;
    const int row = id / l.tileColumns;
    const float pitchX = l.tileSize.x + l.tileSpacing.x;
    // Centres the row on the content's middle. With a pitch of 110, three columns sit at -110, 0
    // and 110, and two at -55 and 55.
    const float x = (static_cast<float>(column) - static_cast<float>(l.tileColumns - 1) / 2.0f) * pitchX;
    // The tile's upper edge, measured down from the content's top. With the margin of 20, height
    // of 200 and spacing of 10 used above, row 2 starts at 20 + 2 * 210 = 440; its centre is at
    // 540 and it ends at 640, one margin short of 660. This must keep step with the height worked
    // out in BuildTab.
    const float top = l.tileMargin + static_cast<float>(row) * (l.tileSize.y + l.tileSpacing.y);
    engine::GameObject& tile = m_scene.Create(name, &content);
    auto& rect = tile.Add<engine::UIRect>();
    rect.Place({0.5f, 0.0f}, {x, top + l.tileSize.y / 2.0f}, l.tileSize);
    tile.Add<engine::Image>().sprite = l.frameImage;
    tile.Add<engine::Button>();
    m_widgets.BuildPicture(name + "Water", tile, {{0.5f, 0.45f}, {}, l.tileSize * 0.88f}, l.waterImage);

    engine::GameObject& fish = m_scene.Create(name + "Fish", &tile);
    // Only the rubbish tab rescales its fish; the other two use fishSize as it is.
    const float scale = tab == Tab::OceanRubbish ? l.rubbishFishScale : 1.0f;
    auto& fishRect = fish.Add<engine::UIRect>();
    fishRect.Place({0.5f, 0.45f}, {}, l.fishSize * scale);
    auto& skeleton = fish.Add<engine::SkeletonGraphic>();
    // The tiles share one skeleton file, and the species differ by the skin set below.
    skeleton.dataFile = m_links.fishPicture;
    skeleton.unscaledTime = true;
    if (entry) skeleton.SetSkin(entry->SkinName);
    // The tile starts in its closed look: the fish is tinted and the lock, built next, is left
    // visible.
    skeleton.GetSkeleton().color = l.closedTint;

    // Both sides come from the tile's height, which keeps the lock square on a wide tile: a height
    // of 200 gives 76 by 76.
    engine::GameObject& lock = m_widgets.BuildPicture(
        name + "Lock", tile, {{0.5f, 0.45f}, {}, {l.tileSize.y * 0.38f, l.tileSize.y * 0.38f}}, l.lockImage);
    // No localization key is passed; the text is handed to the AquariumControl as FishName. The
    // box is 1.6 times the font size high, so a size of 20 gets 32.
    engine::Text& label = m_widgets.BuildText((name + "Name").c_str(), tile, {0.5f, 0.87f},
                                              {l.tileSize.x * 0.9f, l.nameFontSize * 1.6f}, l.nameFontSize);
    label.color = l.nameColor;
    label.bold = entry != nullptr;
    engine::GameObject& badge =
        m_widgets.BuildPicture(name + "Badge", tile, {{0.88f, 0.14f}, {}, l.badgeSize}, l.badgeImage);
    badge.SetActive(false);

    // Its WindowMuseum stays unset here, because the window is made only after all the tiles;
    // Build fills it in.
    auto& aquarium = tile.Add<AquariumControl>();
    aquarium.FishId = id;
    aquarium.RectAquariumBlock = &rect;
    // BuildTab adds the content's rectangle before it builds any tile, so this lookup finds it.
    aquarium.AllContentRect = content.Get<engine::UIRect>();
    aquarium.Data = entry;
    aquarium.BadgeNew = &badge;
    aquarium.ClosedLook = &lock;
    aquarium.FishName = &label;
    aquarium.NewFishPopUp = m_links.popup;
    // Sits on the fish, not on the tile, and reaches the tile through CurrentAquarium, so the
    // AquariumControl has to be made first.
    auto& movement = fish.Add<MovementFishInAquarium>();
    movement.selfRect = &fishRect;
    movement.skeletonAnimation = &skeleton;
    movement.CurrentAquarium = &aquarium;
    movement.unnecessaryPartInAquarium = l.fishMargin;
    movement.speedFish = l.fishSpeed;
    return aquarium;
}

}  // namespace game
