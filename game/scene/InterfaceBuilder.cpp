#include "game/scene/InterfaceBuilder.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasViewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/collection/NewFishPopUpControl.h"
#include "game/collection/WindowNewFish.h"
#include "game/economy/CoinsFlyAnimator.h"
#include "game/economy/DialogCaughtFishControl.h"
#include "game/economy/ProfitForFish.h"
#include "game/economy/ScoreboardControl.h"
#include "game/economy/UpgradeButtonsControl.h"
#include "game/economy/WindowOfflineEarning.h"
#include "game/economy/WindowdnCaughtFish.h"
#include "game/localization/TextLocalization.h"
#include "game/localization/WindowLanguage.h"
#include "game/run/CheckCatch.h"
#include "game/run/PlayButton.h"
#include "game/run/RodScript.h"
#include "game/scene/LanguageWindowBuilder.h"
#include "game/scene/NoticeWindowBuilder.h"
#include "game/scene/RateUsWindowBuilder.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/SoundClipChoose.h"
#include "game/ui/WindowAlertToQuitTheGame.h"
#include "game/ui/WindowAttention.h"
#include "game/ui/WindowNoInternetConnection.h"
#include "game/ui/WindowPrizeForRewardedAds.h"
#include "game/ui/WindowRateUs.h"
#include "game/ui/WindowThereNoVideoToShow.h"

namespace game {
namespace {

// The coins fly above the pop-ups.
constexpr int kCoinLayer = WindowKit::kWindowLayer + 100;
constexpr engine::Vec2 kCoinSize{96.0f, 96.0f};
constexpr engine::Vec2 kPointerSize{150.0f, 150.0f};

}  // namespace

void InterfaceBuilder::BuildHud() {
    BuildCastTip();
    BuildMoney();
    BuildUpgradeButtons();
    BuildPriceLabels();
    BuildCoinFlight();
}

void InterfaceBuilder::BuildWindows() {
    m_scene.Create("GoBackOneStep").Add<GoBackOneStep>().playButton = m_links.playButton;
    BuildSellDialog();
    BuildNewFishPopup();
    // Before the no-connection notice, which the rate-us actions open over them.
    BuildCatalogueWindows();
    BuildNoInternetWindow();
    BuildQuitAlert();
    BuildOfflinePrize();
}

InterfaceBuilder::TutorialTip InterfaceBuilder::BuildTutorialTip(const char* name, engine::GameObject& parent,
                                                                 engine::Vec2 pointerAnchor,
                                                                 const Hint& hint) {
    // The group is what the tutorial shows and hides; it needs an image (the cast button's tip is one)
    // but draws nothing and lets taps through.
    engine::GameObject& group = m_scene.Create(name, &parent);
    group.Add<engine::UIRect>().Stretch();
    auto& shape = group.Add<engine::Image>();
    shape.color = {0, 0, 0, 0};
    shape.raycastTarget = false;
    engine::GameObject& pointer = m_scene.Create(std::string(name) + "Pointer", &group);
    pointer.Add<engine::UIRect>().Place(pointerAnchor, {}, kPointerSize);
    auto& hand = pointer.Add<engine::Image>();
    hand.sprite = m_config.windows.pointerImage;
    hand.raycastTarget = false;
    auto& clip = pointer.Add<engine::ClipPlayer>();
    clip.clipFile = m_config.windows.tutorialClips;
    engine::Text& text = m_kit.BuildText((std::string(name) + "Hint").c_str(), group, hint.anchor, hint.size,
                                         m_config.windows.look.fontSize * 0.7f, hint.key);
    text.GetGameObject().Get<engine::UIRect>()->position = hint.offset;
    text.color = hint.color;
    group.SetActive(false);
    return {&group, &shape, &clip};
}

void InterfaceBuilder::BuildCastTip() {
    engine::GameObject& button = m_links.castButton->GetGameObject();
    const TutorialTip tip = BuildTutorialTip(
        "CastTip", button, {0.85f, 0.9f},
        {m_config.texts.castTipKey, {0.5f, -0.45f}, {}, {900.0f, 90.0f}, m_config.hud.upgradeTextColor});
    m_links.playButton->CursorTip = tip.image;
    m_links.playButton->CursorTipAnim = tip.clip;
}

void InterfaceBuilder::BuildMoney() {
    const SceneConfig::Hud& hud = m_config.hud;
    engine::GameObject& money = m_scene.Create("Money");
    money.Add<engine::UIRect>().Place(hud.money.anchor, hud.money.offset, hud.money.size);
    money.Add<engine::Image>().color = {0, 0, 0, 90};
    m_moneyIcon = &m_scene.Create("MoneyCoin", &money);
    const float icon = hud.money.size.y * 0.8f;
    m_moneyIcon->Add<engine::UIRect>().Place({0.0f, 0.5f}, {icon * 0.6f, 0.0f}, {icon, icon});
    m_moneyIcon->Add<engine::Image>().sprite = hud.coinImage;
    engine::GameObject& text = m_scene.Create("MoneyText", &money);
    auto& rect = text.Add<engine::UIRect>();
    rect.Stretch();
    rect.position = {icon * 0.6f, 0.0f};
    auto& label = text.Add<engine::Text>();
    label.fontSize = hud.money.fontSize;
    label.color = hud.money.color;
    label.bold = true;
    m_links.scoreboard->MoneyText = &label;
}

engine::GameObject& InterfaceBuilder::BuildUpgradeButton(const char* name, float column,
                                                         const std::string& titleKey, engine::Text*& value,
                                                         engine::Text*& price) {
    const SceneConfig::Hud& hud = m_config.hud;
    engine::GameObject& object = m_scene.Create(name);
    object.Add<engine::UIRect>().Place({column, hud.upgradeRow}, {}, hud.upgradeSize);
    object.Add<engine::Image>().sprite = hud.upgradeImage;
    auto& button = object.Add<engine::Button>();
    const SoundClipChoose& sound = object.Add<SoundClipChoose>();
    button.AddListener([&sound] { sound.CheckSoundState(); });
    object.Add<engine::ClipPlayer>().clipFile = hud.buttonClips;
    const engine::Vec2 row{hud.upgradeSize.x * 0.9f, hud.upgradeSize.y * 0.3f};
    const auto line = [&](const char* part, float y, float scale, const std::string& key) -> engine::Text& {
        engine::Text& text = m_kit.BuildText((std::string(name) + part).c_str(), object, {0.5f, y}, row,
                                             hud.upgradeFontSize * scale, key);
        text.color = hud.upgradeTextColor;
        return text;
    };
    line("Title", 0.2f, 0.9f, titleKey);
    value = &line("Value", 0.5f, 1.0f, {});
    price = &line("Price", 0.8f, 1.1f, {});
    return object;
}

void InterfaceBuilder::BuildUpgradeButtons() {
    const SceneConfig::Texts& texts = m_config.texts;
    UpgradeButtonsControl& upgrades = *m_links.upgrades;
    upgrades.Rod = m_links.rod;
    engine::GameObject& line = BuildUpgradeButton("UpgradeLineButton", 0.2f, texts.upgradeLineKey,
                                                  upgrades.FishingLineDepth, upgrades.FishingLineDescr);
    engine::GameObject& hook = BuildUpgradeButton("UpgradeHookButton", 0.5f, texts.upgradeHookKey,
                                                  upgrades.HookDepth, upgrades.HookDescr);
    engine::GameObject& offline = BuildUpgradeButton("UpgradeOfflineButton", 0.8f, texts.upgradeOfflineKey,
                                                     upgrades.OfflineProfit, upgrades.OfflineDescr);
    const auto bind = [](engine::GameObject& object, auto& lineData, auto action) {
        lineData.Button = object.Get<engine::Button>();
        lineData.AnimButton = object.Get<engine::ClipPlayer>();
        lineData.Button->AddListener(action);
    };
    UpgradeButtonsControl* control = &upgrades;
    bind(line, upgrades.FishingLineArray, [control] { control->ImproveFishingLine(0); });
    bind(hook, upgrades.HookArray, [control] { control->ImproveFishingLine(1); });
    bind(offline, upgrades.OfflineArray, [control] { control->ImproveOfflineEarnings(); });
    upgrades.ActionButtonsGo = {&line, &hook, &offline};
    // The tutorial's tip at the line button, shown by the sell dialog after the first sale. Its hint
    // is centred on the canvas above the row of buttons.
    const float toCanvasCentre =
        (0.5f - line.Get<engine::UIRect>()->anchorMin.x) * engine::CanvasViewport::kCanvasSize.x;
    m_upgradeTip = BuildTutorialTip("UpgradeTip", line, {0.85f, 0.95f},
                                    {m_config.texts.tutorialUpgradeKey,
                                     {0.5f, -0.3f},
                                     {toCanvasCentre, 0.0f},
                                     {1000.0f, 90.0f},
                                     m_config.hud.upgradeTextColor});
    upgrades.TutorialPointer = m_upgradeTip.group;
    upgrades.TutorialPointerAnim = m_upgradeTip.clip;
}

void InterfaceBuilder::BuildPriceLabels() {
    const SceneConfig::Hud& hud = m_config.hud;
    engine::GameObject& root = m_scene.Create("ProfitForFish");
    root.Add<engine::UIRect>().Stretch();
    auto& profit = root.Add<ProfitForFish>();
    for (int i = 0; i < hud.costLabels; ++i) {
        engine::GameObject& label = m_scene.Create("CostLabel", &root);
        label.Add<engine::UIRect>().Place({0.0f, 0.0f}, {}, {360.0f, 90.0f});
        auto& text = label.Add<engine::Text>();
        text.fontSize = 56.0f;
        text.color = hud.money.color;
        text.bold = true;
        auto& clip = label.Add<engine::ClipPlayer>();
        clip.clipFile = hud.costClips;
        profit.GOCost.push_back({&text, &clip});
    }
    m_links.hook->GoCurrentCost = &profit;
}

void InterfaceBuilder::BuildCoinFlight() {
    // Made anew with every play scene, like the balance display and the dialogs it serves.
    engine::GameObject& object = m_scene.Create(CoinsFlyAnimator::kTypeName);
    object.Add<engine::UIRect>().Stretch();
    auto& animator = object.Add<CoinsFlyAnimator>();
    animator.DestinationPoint = m_moneyIcon;
    engine::Scene* scene = &m_scene;
    const std::string image = m_config.hud.coinImage;
    animator.CoinTemplate = [scene, image](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& coin = scene->Create("Coin", &parent);
        coin.Add<engine::UIRect>().Place({0.0f, 0.0f}, {}, kCoinSize);
        auto& picture = coin.Add<engine::Image>();
        picture.sprite = image;
        picture.layer = kCoinLayer;
        picture.raycastTarget = false;
        return coin;
    };
}

void InterfaceBuilder::BuildSellDialog() {
    const SceneConfig::Windows& windows = m_config.windows;
    const SceneConfig::Texts& texts = m_config.texts;
    const SceneConfig::WindowLook& look = windows.look;
    const WindowKit::Panel built =
        m_kit.BuildPanel(WindowdnCaughtFish::kId, windows.sellDialogSize, texts.caughtTitleKey, 0.12f);
    engine::GameObject* panel = built.panel;
    engine::GameObject& content = *built.content;
    engine::GameObject& figure = m_scene.Create("DialogFisherman", panel);
    figure.Add<engine::UIRect>().Place({0.5f, 0.33f}, {}, {380.0f, 340.0f});
    auto& skeleton = figure.Add<engine::SkeletonGraphic>();
    skeleton.dataFile = m_config.run.fisherman.dataFile;
    skeleton.unscaledTime = true;
    engine::Text& total =
        m_kit.BuildText("CaughtTotal", *panel, {0.5f, 0.58f}, {800.0f, 140.0f}, look.fontSize * 1.6f);
    total.color = look.titleColor;

    const engine::Vec2 button{look.buttonSize.x * 1.1f, look.buttonSize.y * 1.3f};
    engine::GameObject& sell =
        m_kit.BuildButton("SellButton", *panel, {0.3f, 0.82f}, button, look.greenButton, texts.sellKey);
    engine::GameObject& video =
        m_kit.BuildButton("VideoButton", *panel, {0.7f, 0.82f}, button, look.blueButton, {});
    engine::GameObject& icon = m_scene.Create("VideoIcon", &video);
    icon.Add<engine::UIRect>().Place({0.3f, 0.5f}, {}, {button.y * 0.7f, button.y * 0.7f});
    icon.Add<engine::Image>().sprite = windows.videoImage;
    const auto offer = [&](const char* name, const char* factor) -> engine::GameObject& {
        engine::Text& text =
            m_kit.BuildText(name, video, {0.66f, 0.5f}, {button.x * 0.5f, button.y}, look.fontSize);
        text.text = factor;
        text.color = look.labelColor;
        return text.GetGameObject();
    };
    engine::GameObject& twice = offer("DoubleRewardImg", "x2");
    engine::GameObject& thrice = offer("ThreeTimesRewardImg", "x3");
    thrice.SetActive(false);
    const TutorialTip sellTip =
        BuildTutorialTip("SellTip", sell, {0.9f, 1.05f},
                         {texts.tutorialSellKey, {1.05f, -0.3f}, {}, {760.0f, 60.0f}, look.textColor});

    auto& dialog = content.Add<DialogCaughtFishControl>();
    dialog.DialogTextCaughtfish = &total;
    dialog.fishermanFigure = &skeleton;
    dialog.CursorImg = sellTip.group;
    dialog.TapToSell = sellTip.clip;
    dialog.CursorImgForPlay = m_upgradeTip.group;
    dialog.CursorAnimForPlay = m_upgradeTip.clip;
    dialog.DoubleRewardImg = &twice;
    dialog.ThreeTimesRewardImg = &thrice;
    dialog.MainPlayButton = m_links.castButton;
    dialog.UpgradeButtonsControlScript = m_links.upgrades;
    dialog.InteractionButtons = {sell.Get<engine::Button>(), video.Get<engine::Button>()};
    sell.Get<engine::Button>()->AddListener([&dialog] { dialog.ToSellFish(); });
    video.Get<engine::Button>()->AddListener([&dialog] { dialog.DoubleProfit(); });
    m_links.hook->DialogCaughtFishControllerScr = &dialog;
    m_sellDialog = &dialog;

    WindowKit::AddWindow<WindowdnCaughtFish>(built, WindowdnCaughtFish::kId);
}

void InterfaceBuilder::BuildNewFishPopup() {
    const SceneConfig::Windows& windows = m_config.windows;
    const SceneConfig::Texts& texts = m_config.texts;
    const SceneConfig::WindowLook& look = windows.look;
    const WindowKit::Panel built =
        m_kit.BuildPanel("NewFish", windows.newFishSize, texts.newSpeciesKey, 0.11f);
    engine::GameObject* panel = built.panel;
    engine::GameObject& content = *built.content;
    engine::GameObject& frame = m_scene.Create("FishContentRect", panel);
    frame.Add<engine::UIRect>().Place({0.5f, 0.32f}, {}, {600.0f, 360.0f});
    engine::GameObject& picture = m_scene.Create("FishPicture", &frame);
    picture.Add<engine::UIRect>().Stretch();
    auto& skeleton = picture.Add<engine::SkeletonGraphic>();
    skeleton.dataFile = windows.fishPicture;
    skeleton.unscaledTime = true;
    engine::Text& name =
        m_kit.BuildText("NewFishName", *panel, {0.5f, 0.56f}, {800.0f, 100.0f}, look.fontSize * 0.9f);
    name.color = look.titleColor;
    engine::Text& description =
        m_kit.BuildText("NewFishDescription", *panel, {0.5f, 0.71f}, {760.0f, 220.0f}, look.fontSize * 0.55f);
    description.wrap = true;
    description.bold = false;
    engine::GameObject& awesome = m_kit.BuildButton("AwesomeButton", *panel, {0.5f, 0.89f},
                                                    {look.buttonSize.x * 1.3f, look.buttonSize.y * 1.2f},
                                                    look.greenButton, texts.awesomeKey);

    auto& popup = content.Add<NewFishPopUpControl>();
    popup.CheckCatch = m_links.hook;
    popup.Name = &name;
    popup.Description = &description;
    popup.SkeletonGraphic = &skeleton;
    popup.FishContentRect = &frame;
    awesome.Get<engine::Button>()->AddListener([&popup] { popup.PressAwesome(); });

    popup.window = &WindowKit::AddWindow<WindowNewFish>(built, WindowNewFish::kId);
    m_links.hook->NewFishWindow = popup.window;
}

void InterfaceBuilder::BuildNoInternetWindow() {
    const SceneConfig::Windows& windows = m_config.windows;
    const SceneConfig::Texts& texts = m_config.texts;
    const SceneConfig::WindowLook& look = windows.look;
    const WindowKit::Panel built = m_kit.BuildPanel(WindowNoInternetConnection::kId, windows.noInternetSize,
                                                    texts.noInternetTitleKey, 0.2f);
    engine::GameObject* panel = built.panel;
    engine::Text& message = m_kit.BuildText("NoInternetText", *panel, {0.5f, 0.5f}, {740.0f, 220.0f},
                                            look.fontSize * 0.6f, texts.noVideoKey);
    message.wrap = true;
    message.bold = false;
    engine::GameObject& ok = m_kit.BuildButton("NoInternetOkButton", *panel, {0.5f, 0.8f}, look.buttonSize,
                                               look.greenButton, texts.okKey);
    auto& window = WindowKit::AddWindow<WindowNoInternetConnection>(built, WindowNoInternetConnection::kId);
    ok.Get<engine::Button>()->AddListener([&window] { window.CloseWindowNoInternetConnection(); });
}

void InterfaceBuilder::BuildQuitAlert() {
    const SceneConfig::Windows& windows = m_config.windows;
    const SceneConfig::Texts& texts = m_config.texts;
    const SceneConfig::WindowLook& look = windows.look;
    const WindowKit::Panel built =
        m_kit.BuildPanel("AlertToQuitTheGame", windows.quitAlertSize, texts.quitQuestionKey, 0.35f);
    engine::GameObject* panel = built.panel;
    engine::GameObject& quit = m_kit.BuildButton("QuitButton", *panel, {0.28f, 0.72f}, look.buttonSize,
                                                 look.greenButton, texts.quitKey);
    engine::GameObject& cancel = m_kit.BuildButton("CancelButton", *panel, {0.72f, 0.72f}, look.buttonSize,
                                                   look.yellowButton, texts.cancelKey);
    auto& alert = WindowKit::AddWindow<WindowAlertToQuitTheGame>(built, "AlertToQuitTheGame");
    quit.Get<engine::Button>()->AddListener([&alert] { alert.QuitTheGame(); });
    cancel.Get<engine::Button>()->AddListener([&alert] { alert.CloseWindowAlertToQuitTheGame(); });
}

void InterfaceBuilder::BuildOfflinePrize() {
    const SceneConfig::Windows& windows = m_config.windows;
    const SceneConfig::Texts& texts = m_config.texts;
    const SceneConfig::WindowLook& look = windows.look;
    const WindowKit::Panel built =
        m_kit.BuildPanel(WindowOfflineEarning::kId, windows.offlinePrizeSize, texts.offlineTitleKey, 0.16f);
    engine::GameObject* panel = built.panel;
    engine::GameObject& coin = m_scene.Create("OfflineCoin", panel);
    coin.Add<engine::UIRect>().Place({0.5f, 0.38f}, {}, {150.0f, 150.0f});
    coin.Add<engine::Image>().sprite = m_config.hud.coinImage;
    engine::Text& amount =
        m_kit.BuildText("OfflineAmount", *panel, {0.5f, 0.56f}, {760.0f, 130.0f}, look.fontSize * 1.5f);
    amount.color = look.titleColor;
    engine::Text& cap = m_kit.BuildText("OfflineEarningsMaximum", *panel, {0.5f, 0.7f}, {760.0f, 110.0f},
                                        look.fontSize * 0.5f, texts.offlineCapKey);
    cap.wrap = true;
    cap.bold = false;
    engine::GameObject& collect = m_kit.BuildButton("OfflineCollectButton", *panel, {0.5f, 0.86f},
                                                    {look.buttonSize.x * 1.3f, look.buttonSize.y * 1.2f},
                                                    look.greenButton, texts.claimKey);

    auto& window = WindowKit::AddWindow<WindowOfflineEarning>(built, WindowOfflineEarning::kId);
    window.CoinsTs = &coin;
    window.CloseButton = &collect;
    collect.Get<engine::Button>()->AddListener([&window] { window.AnimAndClose(); });
    UpgradeButtonsControl& upgrades = *m_links.upgrades;
    upgrades.OfflineText = &amount;
    upgrades.OfflineEarningsMaximum = &cap.GetGameObject();
    upgrades.OfflineEarningCloseButton = &collect;
}

}  // namespace game

namespace game {

void InterfaceBuilder::BuildCatalogueWindows() {
    SettingsWindowBuilder settings(m_kit, m_links.registry);
    settings.Build();
    WindowLanguage& language = LanguageWindowBuilder(m_kit).Build();
    settings.Connect(language, RateUsWindowBuilder(m_kit).Build());
    const NoticeWindowBuilder notices(m_kit);
    const NoticeWindowBuilder::Built attention = notices.Build("WindowAttention", "AttentionOkButton");
    auto& attentionWindow = WindowKit::AddWindow<WindowAttention>(attention.panel, WindowAttention::kId);
    attention.button->AddListener([&attentionWindow] { attentionWindow.CloseWindowAttention(); });
    const NoticeWindowBuilder::Built prize = notices.Build("WindowPrizeForRewardedAds", "PrizeOkButton");
    auto& prizeWindow =
        WindowKit::AddWindow<WindowPrizeForRewardedAds>(prize.panel, WindowPrizeForRewardedAds::kId);
    prize.button->AddListener([&prizeWindow] { prizeWindow.ClosePrizeForRewarded(); });
    const NoticeWindowBuilder::Built noVideo = notices.Build("WindowThereNoVideoToShow", "NoVideoOkButton");
    auto& noVideoWindow =
        WindowKit::AddWindow<WindowThereNoVideoToShow>(noVideo.panel, WindowThereNoVideoToShow::kId);
    noVideo.button->AddListener([&noVideoWindow] { noVideoWindow.CloseWindowThereNoVideoToShow(); });
}

}  // namespace game
