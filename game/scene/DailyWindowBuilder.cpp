/*
 * Assembles the daily button, its window and the seven day cards, and fills the gift model's lists
 * on the way. `Build` reads the layout into a member, creates the button, the panel and the model,
 * and then calls `BuildCard` for each day. `BuildCard` takes the layout and the model from the
 * members, so both must be set before the first card. Cards must be built in day order, because
 * each one appends its button, clip and taken mark to the model's lists.
 */
#include "game/scene/DailyWindowBuilder.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/localization/TextLocalization.h"
#include "game/rewards/DailyGiftControl.h"
#include "game/rewards/DailyItem.h"
#include "game/rewards/WindowDaily.h"
#include "game/scene/WindowKit.h"
#include "game/ui/SoundClipChoose.h"

namespace game {
namespace {

// The row passed in already holds its own defaults, such as a step of 215 for the small cards and
// 360 for the average ones, and the file's values are read over them.
void Read(engine::JsonReader reader, DailyWindowBuilder::CardRow& row) {
    reader.Read("row", row.row);
    reader.Read("size", row.size);
    reader.Read("step", row.step);
    reader.Finish();
}

}  // namespace

DailyWindowBuilder::Layout DailyWindowBuilder::Layout::Read(InterfaceLayout& file) {
    Layout layout;
    engine::JsonReader& root = file.Root();
    InterfaceLayout::Read(root, layout.home, "image");
    // The `game::` prefix is needed: inside this member function a bare `Read` finds
    // `Layout::Read` first and hides the helper above.
    game::Read(root.Child("small"), layout.small);
    game::Read(root.Child("average"), layout.average);
    game::Read(root.Child("big"), layout.big);
    engine::JsonReader card = root.Child("card");
    card.Read("image", layout.cardImage);
    card.Read("takenImage", layout.takenCardImage);
    card.Read("coinImage", layout.coinImage);
    card.Read("checkImage", layout.checkImage);
    card.Read("labelY", layout.labelY);
    card.Read("labelFontScale", layout.labelFontScale);
    card.Read("coinY", layout.coinY);
    card.Read("checkSize", layout.checkSize);
    card.Read("dayKey", layout.dayKey);
    card.Read("coinClips", layout.coinClips);
    card.Finish();
    root.Finish();
    return layout;
}

WindowDaily& DailyWindowBuilder::Build() {
    engine::Scene& scene = m_kit.Scene();
    m_layout = InterfaceLayout::ReadWindow<Layout>(scene.GetServices().resources, kLayoutFile);
    const Layout& layout = m_layout;

    // The window sits on the home screen's button, which opens it; the panel is its content.
    engine::GameObject& button =
        m_kit.BuildButton("DailyButton", nullptr, layout.home.button, layout.home.buttonPicture, {});
    engine::GameObject& notify =
        m_kit.BuildPicture("ImgNotify", button, layout.home.notify, layout.home.notifyImage);
    // Shown only once the time service has said a gift is due.
    notify.SetActive(false);

    const WindowKit::Panel built = m_kit.BuildPanel("DailyPanelWindow", layout.home.panel);
    auto& window = button.Add<WindowDaily>();
    window.windowObject = built.content;
    window.inputBlocker = built.shade;
    window.TestInterfaceRegistration = m_registry;
    button.Get<engine::Button>()->AddListener([&window] { window.OpenDaily(); });

    engine::GameObject& panel = *built.panel;
    // The model lives outside the window's content, so it checks the date while the window is hidden.
    m_control = &scene.Create("DailyGiftControl").Add<DailyGiftControl>();
    m_control->ImgNotify = &notify;
    window.dailyGiftControl = m_control;
    // The mean of indices 0 to 3 is 1.5, which centres the row: a step of 215 gives offsets of
    // -322.5, -107.5, 107.5 and 322.5.
    for (int i = 0; i < 4; ++i)
        BuildCard(panel, i, layout.small, (static_cast<float>(i) - 1.5f) * layout.small.step);
    // Indices 4 and 5 have a mean of 4.5, so a step of 360 puts the two cards at -180 and 180.
    for (int i = 4; i < 6; ++i)
        BuildCard(panel, i, layout.average, (static_cast<float>(i) - 4.5f) * layout.average.step);
    // The seventh card is alone in its row, so it sits in the middle and the row's step plays no
    // part.
    BuildCard(panel, 6, layout.big, 0.0f);
    engine::GameObject& close =
        m_kit.BuildButton("DailyCloseButton", &panel, layout.home.close, layout.home.closeImage, {});
    close.Get<engine::Button>()->AddListener([&window] { window.CloseDaily(); });
    // The content must have a parent here, as the parent is used without a check.
    WindowKit::SetLayer(built.content->GetTransform().Parent()->GetGameObject(), WindowKit::kWindowLayer);
    return window;
}

// `x` is the offset from the panel's middle, while `row.row` places the card's height as a
// fraction of the panel.
void DailyWindowBuilder::BuildCard(engine::GameObject& panel, int index, const CardRow& row, float x) {
    const Layout& layout = m_layout;
    engine::Scene& scene = m_kit.Scene();
    // The index counts from 0, but the name, the `DailyItems` value and the label count from 1:
    // index 6 gives "Day7", value 7 and the label number "7".
    const std::string name = "Day" + std::to_string(index + 1);
    engine::GameObject& card = scene.Create(name, &panel);
    card.Add<engine::UIRect>().Place({0.5f, row.row}, {x, 0.0f}, row.size);
    card.Add<engine::Image>().sprite = layout.cardImage;
    auto& button = card.Add<engine::Button>();
    button.disabledSprite = layout.takenCardImage;
    const SoundClipChoose& sound = card.Add<SoundClipChoose>();
    auto& item = card.Add<DailyItem>();
    item.DailyGiftScript = m_control;
    item.dailyType = static_cast<DailyItems>(index + 1);
    // The listener refers to two components of this same card, so they must stay on it as long as
    // the button does.
    button.AddListener([&sound, &item] {
        sound.CheckSoundState();
        item.GetDailyGift();
    });

    engine::Text& label = m_kit.BuildText(name + "Label", card, {0.5f, layout.labelY}, {row.size.x, 70.0f},
                                          m_kit.Look().fontSize * layout.labelFontScale, layout.dayKey);
    // The day number goes in as a replacement parameter, so the translated text decides where it
    // stands. A label without a localization component is left as it is.
    if (auto* localized = label.GetGameObject().Get<TextLocalization>())
        localized->ParamsForReplace = {std::to_string(index + 1)};
    engine::GameObject& coin = scene.Create(name + "Coins", &card);
    // The coins' size comes from the gift model by day and not from the layout file.
    coin.Add<engine::UIRect>().Place({0.5f, layout.coinY}, {},
                                     DailyGiftControl::CoinSize(static_cast<DailyItems>(index + 1)));
    auto& picture = coin.Add<engine::Image>();
    picture.sprite = layout.coinImage;
    picture.raycastTarget = false;
    auto& clip = coin.Add<engine::ClipPlayer>();
    clip.clipFile = layout.coinClips;
    engine::GameObject& check = scene.Create(name + "Taken", &card);
    check.Add<engine::UIRect>().Place({0.82f, 0.8f}, {}, layout.checkSize);
    auto& mark = check.Add<engine::Image>();
    mark.sprite = layout.checkImage;
    mark.raycastTarget = false;
    // The mark starts hidden, and its active flag is what the `daily` state section reports as
    // `takenShown`.
    check.SetActive(false);

    // Each card adds one entry to each list, so one index means the same day in all three. Leaving
    // out an entry would shift the later days against the other lists.
    m_control->DailyButtons.push_back(&button);
    m_control->LoopCoins.push_back(&clip);
    m_control->AllminiatureImg.push_back(&check);
}

}  // namespace game
