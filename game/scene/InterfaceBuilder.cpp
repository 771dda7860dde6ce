/*
 * Runs the window builders in a fixed order and joins the windows that depend on each other.
 * `BuildWindows` is the entry point: it makes the back handler and the sell dialog first, then the
 * other windows, and returns references to the three models that the scene goes on using. The
 * daily and catalogue groups have helpers of their own because their windows are connected after
 * being built.
 */
#include "game/scene/InterfaceBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/localization/WindowLanguage.h"
#include "game/scene/AchievementsWindowBuilder.h"
#include "game/scene/DailyPrizeWindowBuilder.h"
#include "game/scene/DailyWindowBuilder.h"
#include "game/scene/LanguageWindowBuilder.h"
#include "game/scene/NewFishBuilder.h"
#include "game/scene/NoInternetBuilder.h"
#include "game/scene/NoticeWindowBuilder.h"
#include "game/scene/OfflinePrizeBuilder.h"
#include "game/scene/QuitAlertBuilder.h"
#include "game/scene/RateUsWindowBuilder.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "game/scene/WindowKit.h"
#include "game/ui/GoBackOneStep.h"
#include "game/ui/WindowAttention.h"
#include "game/ui/WindowPrizeForRewardedAds.h"
#include "game/ui/WindowRateUs.h"
#include "game/ui/WindowThereNoVideoToShow.h"

namespace game {

// The registry, the hook and the upgrades in `links` are dereferenced here, so they must be set
// before the call.
InterfaceBuilder::Built InterfaceBuilder::BuildWindows(InterfaceParts& parts, const Links& links) {
    auto& back = parts.Scene().Create("GoBackOneStep").Add<GoBackOneStep>();
    parts.Wiring().Link(back.playButton, links.playButton, "GoBackOneStep.playButton");
    DialogCaughtFishControl& dialog = SellDialogBuilder::Build(parts, links.sellDialog);
    NewFishPopUpControl& newFish = NewFishBuilder::Build(parts, *links.sellDialog.hook);
    DailyGiftControl& daily = BuildDailyWindows(parts, *links.registry);
    AchievementsWindowBuilder(parts.Kit(), links.sellDialog.upgrades).Build();
    // Before the no-connection notice, which the rate-us actions open over them.
    BuildCatalogueWindows(parts, *links.registry);
    NoInternetBuilder::Build(parts);
    QuitAlertBuilder::Build(parts);
    OfflinePrizeBuilder::Build(parts, *links.sellDialog.upgrades);
    return {dialog, newFish, daily};
}

// The daily window goes first because the prize window is built around its control, and that same
// control is returned to the caller.
DailyGiftControl& InterfaceBuilder::BuildDailyWindows(InterfaceParts& parts,
                                                      TestInterfaceRegistration& registry) {
    DailyWindowBuilder daily(parts.Kit(), &registry);
    daily.Build();
    DailyPrizeWindowBuilder(parts.Kit()).Build(daily.Control());
    return daily.Control();
}

void InterfaceBuilder::BuildCatalogueWindows(InterfaceParts& parts, TestInterfaceRegistration& registry) {
    const WindowKit& kit = parts.Kit();
    SettingsWindowBuilder settings(kit, &registry);
    settings.Build();
    WindowLanguage& language = LanguageWindowBuilder(kit).Build();
    // Settings are connected only now, since the language and rate-us windows they open have to
    // exist first. The rate-us window is built while the argument is evaluated, so it is created
    // after the language window.
    settings.Connect(language, RateUsWindowBuilder(kit).Build());
    const NoticeWindowBuilder notices(kit);
    const NoticeWindowBuilder::Built attention = notices.Build("WindowAttention", "AttentionOkButton");
    auto& attentionWindow = WindowKit::AddWindow<WindowAttention>(attention.panel, WindowAttention::kId);
    // `attentionWindow` is itself a reference, so the listener refers to the window component on
    // the panel and remains valid after this function returns. The two notices below follow the
    // same pattern: build panel and button, add the window under its id, let the button close it.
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
