/*
 * Builds the achievements window from its layout file: the panel, a clear sheet that blocks the
 * home screen, the home-screen button, the scrolling list and the close button. Build loads the
 * layout into a member first, because the later steps take their sizes and pictures from it. Each
 * step hands pointers to what it made to the window or to the list's control, which use them at
 * run time.
 */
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

void Read(engine::JsonReader reader, AchievementsWindowBuilder::Row& row) {
    reader.Read("size", row.size);
    reader.Read("spacing", row.spacing);
    reader.Read("image", row.image);
    reader.Read("readyImage", row.readyImage);
    InterfaceLayout::Read(reader.Child("caption"), row.caption, "fontScale", row.captionFontScale);
    engine::JsonReader bar = reader.Child("bar");
    // The pictures are read before the reader is moved into the shared placement reader; after the
    // move it must not be used here.
    bar.Read("fillImage", row.barFillImage);
    bar.Read("image", row.barImage);
    InterfaceLayout::Read(std::move(bar), row.bar);
    InterfaceLayout::Read(reader.Child("reward"), row.reward, "fontScale", row.rewardFontScale);
    engine::JsonReader claim = reader.Child("claim");
    claim.Read("image", row.claimImage);
    claim.Read("key", row.claimKey);
    InterfaceLayout::Read(std::move(claim), row.claim);
    reader.Finish();
}

}  // namespace

AchievementsWindowBuilder::Layout AchievementsWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root, layout.home, "skeleton");
    InterfaceLayout::Read(root.Child("scroll"), layout.scroll, "decelerationRate", layout.decelerationRate);
    // The qualifier is needed: inside this member function a plain Read would find the class's own
    // Read, which hides the free function above.
    game::Read(root.Child("row"), layout.row);
    root.Finish();
    return layout;
}

WindowAchievements& AchievementsWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    m_layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const WindowKit::Panel built = m_kit.BuildPanel("AchievementsPanelWindow", m_layout.home.panel);
    // On the window's own object, not on the button: the button hides during a run and in the
    // tutorial, and a window that never started would leave its shade over the screen.
    auto& window = WindowKit::AddWindow<WindowAchievements>(built, WindowAchievements::kDefaultId);
    // A clear sheet over the home screen while the list is open: the window manager switches it.
    engine::GameObject& sheet = scene.Create("AchievementsInterceptor", built.shade);
    sheet.Add<engine::UIRect>().Stretch();
    auto& interceptor = sheet.Add<engine::Image>();
    interceptor.color = {0, 0, 0, 0};
    // Even a fully clear image catches taps while enabled, so it starts switched off and leaves
    // the home screen usable.
    interceptor.SetEnabled(false);
    window.neddedInterceptor = &interceptor;
    BuildButton(window);
    BuildList(window, *built.panel);
    engine::GameObject& close = m_kit.BuildButton("AchievementsCloseButton", built.panel, m_layout.home.close,
                                                  m_layout.home.closeImage, {});
    // The listener holds a reference, so the window has to live as long as the button can be
    // tapped.
    close.Get<engine::Button>()->AddListener([&window] { window.CloseAchievements(); });
    WindowKit::SetLayer(window.GetGameObject(), WindowKit::kWindowLayer);
    return window;
}

void AchievementsWindowBuilder::BuildButton(WindowAchievements& window) {
    engine::GameObject& button = m_kit.Scene().Create("AchievementsButton");
    const Layout& layout = m_layout;
    button.Add<engine::UIRect>().Place(layout.home.button.anchor, layout.home.button.offset,
                                       layout.home.button.size);
    // The whole square catches the tap; the skeleton draws the icon.
    button.Add<engine::Image>().color = {0, 0, 0, 0};
    button.Add<engine::Button>().AddListener([&window] { window.OpenAchievements(); });
    auto& icon = button.Add<engine::SkeletonGraphic>();
    icon.dataFile = layout.home.buttonPicture;
    // Keeps the icon moving when game time is slowed or stopped.
    icon.unscaledTime = true;
    window.SkeletonGraphic = &icon;
    engine::GameObject& mark =
        m_kit.BuildPicture("AchievementsNotify", button, layout.home.notify, layout.home.notifyImage);
    // Created hidden; the window receives the pointer through which the mark can be shown.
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
    // As wide as the view but without height, since the rows do not exist yet.
    contentRect.Place({0.5f, 0.0f}, {}, {layout.scroll.size.x, 0.0f});
    scroll.content = &contentRect;

    // Set before any row is built, because BuildRow stores this pointer in each item and adds to
    // its lists.
    m_control = &content.Add<AchievementControl>();
    window.AchievementControl = m_control;
    m_control->content = &contentRect;
    // The order counts: index 0 is the ordinary paper, index 1 the one for a row that is ready.
    m_control->ChangeImages = {layout.row.image, layout.row.readyImage};
    m_control->rowHeight = layout.row.size.y;
    m_control->rowSpacing = layout.row.spacing;
    const engine::Resources* resources = scene.GetServices().resources;
    // One row per entry of the achievement table; without resources the list is simply empty.
    const std::size_t count = resources ? AchievementTable::Read(*resources).size() : 0;
    for (std::size_t i = 0; i < count; ++i) BuildRow(i, content);
    // Comes after the loop, as every row was placed at zero offset and the control's lists are
    // complete only now.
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
    // The paper lets touches through, so a drag that starts on a row still reaches the scroll view
    // behind it.
    paper.raycastTarget = false;
    auto& item = row.Add<AchievementItem>();
    // Ties the row to the table entry at the same position, so rows must be built in table order.
    item.definitionIndex = index;
    item.PaperImage = &paper;
    item.AchievementControl = m_control;

    const float fontSize = m_kit.Look().fontSize;
    // Row texts scale the common font size: a base of 40 with a scale of 0.5 gives 20.
    engine::Text& caption = m_kit.BuildText(name + "Caption", row, look.caption.anchor, look.caption.size,
                                            fontSize * look.captionFontScale);
    item.Name = &caption.GetGameObject().Add<TextLocalization>();
    m_kit.BuildPicture(name + "Bar", row, look.bar, look.barImage);
    // Shares the bar's placement and is created after it, so that it draws on top; a fill amount
    // of 0 leaves only the bar visible.
    engine::GameObject& fillObject = m_kit.BuildPicture(name + "Progress", row, look.bar, look.barFillImage);
    item.CurrentProgress = fillObject.Get<engine::Image>();
    item.CurrentProgress->fillAmount = 0.0f;
    item.Coins = &m_kit.BuildText(name + "Reward", row, look.reward.anchor, look.reward.size,
                                  fontSize * look.rewardFontScale);

    engine::GameObject& claim =
        m_kit.BuildButton("Claim_" + std::to_string(index), &row, look.claim, look.claimImage, look.claimKey);
    auto& tap = *claim.Get<engine::Button>();
    // Taps are refused from the start, so no reward can be taken before the button is switched on.
    tap.interactable = false;
    tap.AddListener([&item] { item.PickUpTheReward(); });
    // The label is the claim mark: shown while the tier may be claimed.
    const std::vector<engine::Transform*>& label = claim.GetTransform().Children();
    // The label is taken to be the button's first child; with no children ClaimText is not
    // assigned here, and DumpRows checks it for null.
    if (!label.empty()) item.ClaimText = &label.front()->GetGameObject();
    item.ClaimImage = claim.Get<engine::Image>();
    // Both lists grow together, so the same index means the same row in each; keep the two calls
    // paired.
    m_control->Buttons.push_back(&tap);
    m_control->AchievementItem.push_back(&item);
}

}  // namespace game
