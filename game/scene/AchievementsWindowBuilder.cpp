#include "game/scene/AchievementsWindowBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/localization/TextLocalization.h"
#include "game/rewards/AchievementControl.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementTable.h"
#include "game/rewards/WindowAchievements.h"
#include "game/scene/WindowKit.h"

namespace game {
namespace {

constexpr engine::NumberRange kCanvasSize{1.0, 4000.0};
constexpr engine::NumberRange kFontScale{0.1, 4.0};

void ReadPlaced(engine::JsonReader& parent, const char* key, WindowLayout::Placement& placement,
                std::string& image) {
    engine::JsonReader reader = parent.Child(key);
    reader.Read("image", image);
    WindowLayout::Read(std::move(reader), placement);
}

void Read(engine::JsonReader reader, AchievementsWindowBuilder::Row& row) {
    reader.Read("size", row.size);
    reader.Read("spacing", row.spacing);
    reader.Read("image", row.image);
    reader.Read("readyImage", row.readyImage);
    engine::JsonReader caption = reader.Child("caption");
    caption.Read("fontScale", row.captionFontScale);
    WindowLayout::Read(std::move(caption), row.caption);
    engine::JsonReader bar = reader.Child("bar");
    bar.Read("fillImage", row.barFillImage);
    bar.Read("image", row.barImage);
    WindowLayout::Read(std::move(bar), row.bar);
    engine::JsonReader reward = reader.Child("reward");
    reward.Read("fontScale", row.rewardFontScale);
    WindowLayout::Read(std::move(reward), row.reward);
    engine::JsonReader claim = reader.Child("claim");
    claim.Read("image", row.claimImage);
    claim.Read("key", row.claimKey);
    WindowLayout::Read(std::move(claim), row.claim);
    reader.Finish();
}

std::vector<WindowLayout::Key> TextKeys() {
    std::vector<WindowLayout::Key> keys = WindowLayout::PlacementKeys();
    keys.push_back({"fontScale", kFontScale});
    return keys;
}

engine::GameObject& Picture(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            const WindowLayout::Placement& placement, const std::string& image) {
    engine::GameObject& object = scene.Create(name, &parent);
    object.Add<engine::UIRect>().Place(placement.anchor, placement.offset, placement.size);
    auto& picture = object.Add<engine::Image>();
    picture.sprite = image;
    picture.raycastTarget = false;
    return object;
}

}  // namespace

const engine::JsonReader::Ranges& AchievementsWindowBuilder::Layout::Ranges() {
    static const engine::JsonReader::Ranges ranges = WindowLayout::MakeRanges({
        {"button", WindowLayout::PlacementKeys()},
        {"notify", WindowLayout::PlacementKeys()},
        {"panel", WindowLayout::PanelKeys()},
        {"close", WindowLayout::PlacementKeys()},
        {"scroll",
         [] {
             std::vector<WindowLayout::Key> keys = WindowLayout::PlacementKeys();
             keys.push_back({"decelerationRate", {0.0, 1.0}});
             return keys;
         }()},
        {"row", {{"size", kCanvasSize}, {"spacing", {0.0, 1000.0}}}},
        {"row.caption", TextKeys()},
        {"row.bar", WindowLayout::PlacementKeys()},
        {"row.reward", TextKeys()},
        {"row.claim", WindowLayout::PlacementKeys()},
    });
    return ranges;
}

AchievementsWindowBuilder::Layout AchievementsWindowBuilder::Layout::Read(WindowLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    engine::JsonReader button = root.Child("button");
    button.Read("skeleton", layout.buttonSkeleton);
    WindowLayout::Read(std::move(button), layout.button);
    ReadPlaced(root, "notify", layout.notify, layout.notifyImage);
    WindowLayout::Read(root.Child("panel"), layout.panel);
    ReadPlaced(root, "close", layout.close, layout.closeImage);
    engine::JsonReader scroll = root.Child("scroll");
    scroll.Read("decelerationRate", layout.decelerationRate);
    WindowLayout::Read(std::move(scroll), layout.scroll);
    game::Read(root.Child("row"), layout.row);
    root.Finish();
    return layout;
}

WindowAchievements& AchievementsWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    WindowLayout file(scene.GetServices().resources, kLayoutFile, Layout::Ranges());
    m_layout = Layout::Read(file);
    const WindowKit::Panel built = m_kit.BuildPanel("AchievementsPanelWindow", m_layout.panel.size,
                                                    m_layout.panel.titleKey, m_layout.panel.titleY);
    // On the window's own object, not on the button: the button hides during a run and in the
    // tutorial, and a window that never started would leave its shade over the screen.
    auto& window = WindowKit::AddWindow<WindowAchievements>(built, WindowAchievements::kDefaultId);
    // A clear sheet over the home screen while the list is open: the window manager switches it.
    engine::GameObject& sheet = scene.Create("AchievementsInterceptor", built.shade);
    sheet.Add<engine::UIRect>().Stretch();
    auto& interceptor = sheet.Add<engine::Image>();
    interceptor.color = {0, 0, 0, 0};
    interceptor.SetEnabled(false);
    window.neddedInterceptor = &interceptor;
    BuildButton(window);
    BuildList(window, *built.panel);
    engine::GameObject& close =
        m_kit.BuildButton("AchievementsCloseButton", *built.panel, m_layout.close.anchor, m_layout.close.size,
                          m_layout.closeImage, {});
    close.Get<engine::Button>()->AddListener([&window] { window.CloseAchievements(); });
    WindowKit::SetLayer(window.GetGameObject(), WindowKit::kWindowLayer);
    return window;
}

void AchievementsWindowBuilder::BuildButton(WindowAchievements& window) {
    engine::GameObject& button = m_kit.Scene().Create("AchievementsButton");
    const Layout& layout = m_layout;
    button.Add<engine::UIRect>().Place(layout.button.anchor, layout.button.offset, layout.button.size);
    // The whole square catches the tap; the skeleton draws the icon.
    button.Add<engine::Image>().color = {0, 0, 0, 0};
    button.Add<engine::Button>().AddListener([&window] { window.OpenAchievements(); });
    auto& icon = button.Add<engine::SkeletonGraphic>();
    icon.dataFile = layout.buttonSkeleton;
    icon.unscaledTime = true;
    window.SkeletonGraphic = &icon;
    engine::GameObject& mark =
        Picture(m_kit.Scene(), "AchievementsNotify", button, layout.notify, layout.notifyImage);
    mark.SetActive(false);
    window.ImgNotify = &mark;
    // Hidden during a run and in the tutorial, like the upgrade buttons.
    if (m_upgrades) m_upgrades->ActionButtonsGo.push_back(&button);
}

void AchievementsWindowBuilder::BuildList(WindowAchievements& window, engine::GameObject& panel) {
    engine::Scene& scene = m_kit.Scene();
    const Layout& layout = m_layout;
    engine::GameObject& view = scene.Create("AchievementsScroll", &panel);
    view.Add<engine::UIRect>().Place(layout.scroll.anchor, layout.scroll.offset, layout.scroll.size);
    // Catches the drags that start between the rows.
    view.Add<engine::Image>().color = {0, 0, 0, 0};
    view.Add<engine::RectMask>();
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.decelerationRate = layout.decelerationRate;
    window.ScrollRectAchiev = &scroll;
    engine::GameObject& content = scene.Create("AchievementsContent", &view);
    auto& contentRect = content.Add<engine::UIRect>();
    contentRect.Place({0.5f, 0.0f}, {}, {layout.scroll.size.x, 0.0f});
    scroll.content = &contentRect;

    m_control = &content.Add<AchievementControl>();
    window.AchievementControl = m_control;
    m_control->content = &contentRect;
    m_control->ChangeImages = {layout.row.image, layout.row.readyImage};
    m_control->rowHeight = layout.row.size.y;
    m_control->rowSpacing = layout.row.spacing;
    const engine::Resources* resources = scene.GetServices().resources;
    const std::size_t count = resources ? AchievementTable::Read(*resources).size() : 0;
    for (std::size_t i = 0; i < count; ++i) BuildRow(i, content);
    m_control->Arrange();
}

void AchievementsWindowBuilder::BuildRow(std::size_t index, engine::GameObject& content) {
    engine::Scene& scene = m_kit.Scene();
    const Row& look = m_layout.row;
    const std::string name = "Achievement_" + std::to_string(index);
    engine::GameObject& row = scene.Create(name, &content);
    row.Add<engine::UIRect>().Place({0.5f, 0.0f}, {}, look.size);
    auto& paper = row.Add<engine::Image>();
    paper.sprite = look.image;
    paper.raycastTarget = false;
    auto& item = row.Add<AchievementItem>();
    item.definitionIndex = index;
    item.PaperImage = &paper;
    item.AchievementControl = m_control;

    const float fontSize = m_kit.Look().fontSize;
    engine::Text& caption = m_kit.BuildText(name + "Caption", row, look.caption.anchor, look.caption.size,
                                            fontSize * look.captionFontScale);
    item.Name = &caption.GetGameObject().Add<TextLocalization>();
    Picture(scene, name + "Bar", row, look.bar, look.barImage);
    engine::GameObject& fillObject = Picture(scene, name + "Progress", row, look.bar, look.barFillImage);
    item.CurrentProgress = fillObject.Get<engine::Image>();
    item.CurrentProgress->fillAmount = 0.0f;
    item.Coins = &m_kit.BuildText(name + "Reward", row, look.reward.anchor, look.reward.size,
                                  fontSize * look.rewardFontScale);

    engine::GameObject& claim = m_kit.BuildButton("Claim_" + std::to_string(index), row, look.claim.anchor,
                                                  look.claim.size, look.claimImage, look.claimKey);
    auto& tap = *claim.Get<engine::Button>();
    tap.interactable = false;
    tap.AddListener([&item] { item.PickUpTheReward(); });
    // The label is the claim mark: shown while the tier may be claimed.
    const std::vector<engine::Transform*>& label = claim.GetTransform().Children();
    if (!label.empty()) item.ClaimText = &label.front()->GetGameObject();
    item.ClaimImage = claim.Get<engine::Image>();
    m_control->Buttons.push_back(&tap);
    m_control->AchievementItem.push_back(&item);
}

}  // namespace game
