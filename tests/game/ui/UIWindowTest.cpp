/*
 * Checks the life of a window from request to report: Inactive, OpenAnimation, Active,
 * CloseAnimation and back. Requests go through the window manager, each window reacts to its own
 * id, and a recorder journals the opened and closed reports. The three animation types end a
 * transition in different ways: Default by scaling and a delay, OnOff after one frame, Animator at
 * the end of a clip. The remaining tests cover ignored requests, an unexpected sender, the
 * collider and presses outside the box. Expected frame counts rest on 60 frames a second.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::AnimationType;
using game::EventManager_Window;
using game::WindowStates;

/// Records "Type:id" for every window notification.
struct BusRecorder {
    std::string journal;
    void OnEvent(game::EventHandler::Sender /*sender*/, const game::GameEventArgs& e) {
        journal += e.type + ":" + e.str + " ";
    }
};

class UIWindowTest : public ::testing::Test {
protected:
    // The list is emptied first, and the recorder then joins only the two report events. Requests
    // to open or close therefore never show up in the journal.
    UIWindowTest() {
        EventManager_Window::UnsubscribeAll();
        for (const std::string* type :
             {&EventManager_Window::WINDOW_OPENED, &EventManager_Window::WINDOW_CLOSED})
            EventManager_Window::Subscribe(*type, game::EventHandler::Bind<&BusRecorder::OnEvent>(bus));
    }
    // This runs before the members are destroyed, so no handler is left pointing at the recorder
    // or at a window of this scene.
    ~UIWindowTest() override { EventManager_Window::UnsubscribeAll(); }

    /// A window on its own object with a separate content object carrying a 400 px UIRect and an image.
    game::UIWindow& MakeWindow(const std::string& id, AnimationType type, bool openedOnStart = false) {
        engine::Scene& scene = t.app.GetScene();
        engine::GameObject& object = scene.Create(id);
        object.Add<engine::UIRect>().Place({0.5f, 0.5f}, {}, {400.0f, 400.0f});
        object.Add<engine::BoxCollider2D>();
        engine::GameObject& content = scene.Create(id + "Content", &object);
        engine::Image& image = content.Add<engine::Image>();
        game::UIWindow& window = object.Add<game::UIWindow>();
        window.id = id;
        window.animationType = type;
        window.openedOnStart = openedOnStart;
        window.windowObject = &content;
        window.images.push_back(&image);
        return window;
    }
    // Closed windows report WindowClosed once at start-up. The frame lets that happen and the
    // clear removes it, so a test's journal starts with its own requests. Windows must be made
    // before this call.
    void Begin() {
        t.app.GetScene().Begin();
        t.Frames(1);
        bus.journal.clear();
    }
    // Goes through the manager because it is the sender a window expects; a request from anyone
    // else is obeyed but logged as a warning.
    static void Open(const std::string& id) { game::UIControl::Instance()->OpenWindow(id); }
    static void Close(const std::string& id) { game::UIControl::Instance()->CloseWindow(id); }

    tests::GameFixture t;
    BusRecorder bus;
};

TEST_F(UIWindowTest, AtStartUpEachClosedWindowHidesItsContentAndReportsClosedOnce) {
    game::UIWindow& closed = MakeWindow("Settings", AnimationType::Default);
    game::UIWindow& opened = MakeWindow("Hud", AnimationType::Default, true);
    t.app.GetScene().Begin();
    // Three frames leave time for a repeated report to appear; the journal must still hold exactly
    // one entry for each window.
    t.Frames(3);
    EXPECT_EQ(bus.journal, "WindowClosed:Settings WindowOpened:Hud ");
    EXPECT_EQ(closed.CurrentWindowState(), WindowStates::Inactive);
    EXPECT_FALSE(closed.windowObject->ActiveSelf());
    EXPECT_EQ(opened.CurrentWindowState(), WindowStates::Active);
    EXPECT_TRUE(opened.windowObject->ActiveSelf());
}

TEST_F(UIWindowTest, ADefaultWindowIsActiveNoEarlierThanTheDelayAndOnlyAtFullScale) {
    game::UIWindow& window = MakeWindow("Shop", AnimationType::Default);
    Begin();
    // The scaling runs on real time and the delay on game time: at half speed the delay is what holds.
    for (const float timeScale : {1.0f, 0.5f}) {
        // The delay of 0.3 s of game time takes about 18 frames at full speed and about 36 at half
        // speed.
        t.app.GetScene().GetTime().SetTimeScale(timeScale);
        bus.journal.clear();
        const double requested = t.app.GetScene().GetTime().GameTime();
        Open("Shop");
        EXPECT_EQ(window.CurrentWindowState(), WindowStates::OpenAnimation);
        float lastScale = 0.0f;
        // The limit of 120 frames keeps a window that never finishes from hanging the test; the
        // assertion after the loop then fails instead.
        for (int frames = 0; window.CurrentWindowState() == WindowStates::OpenAnimation && frames < 120;
             ++frames) {
            t.Frames(1);
            const float scale = window.windowObject->GetTransform().LocalScale().x;
            // The frame that ends the opening belongs to the checks after the loop, which want a
            // scale of exactly 1, so it is left out of the growth check.
            if (window.CurrentWindowState() != WindowStates::OpenAnimation) break;
            EXPECT_GE(scale, lastScale) << "grows frame by frame";
            lastScale = scale;
        }
        ASSERT_EQ(window.CurrentWindowState(), WindowStates::Active) << timeScale;
        // The small allowance covers the rounding that builds up when game time is added frame by
        // frame.
        EXPECT_GE(t.app.GetScene().GetTime().GameTime() - requested, 0.3 - 1e-6) << timeScale;
        EXPECT_EQ(window.windowObject->GetTransform().LocalScale().x, 1.0f) << timeScale;
        EXPECT_GT(window.images[0]->color.a, 240) << "faded in";
        EXPECT_EQ(bus.journal, "WindowOpened:Shop ");

        Close("Shop");
        ASSERT_EQ(window.CurrentWindowState(), WindowStates::CloseAnimation);
        t.Frames(60);
        EXPECT_EQ(window.CurrentWindowState(), WindowStates::Inactive);
        EXPECT_FALSE(window.windowObject->ActiveSelf());
        EXPECT_EQ(window.windowObject->GetTransform().LocalScale().x, 1.0f)
            << "scaled back for the next opening";
        EXPECT_EQ(bus.journal, "WindowOpened:Shop WindowClosed:Shop ");
    }
}

// The close request arrives during the opening animation, where it is not heard, and it is not
// kept for later either: after 60 frames, far longer than the opening takes, the window is still
// open.
TEST_F(UIWindowTest, OpenAndCloseInOneFrameFinishesOpeningAndStaysOpen) {
    game::UIWindow& window = MakeWindow("Gift", AnimationType::Default);
    Begin();
    Open("Gift");
    Close("Gift");
    t.Frames(60);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Active);
    EXPECT_EQ(bus.journal, "WindowOpened:Gift ");
}

TEST_F(UIWindowTest, AnOnOffWindowTakesOneFrameEachWay) {
    game::UIWindow& window = MakeWindow("Alert", AnimationType::OnOff);
    Begin();
    Open("Alert");
    // Checked before any frame runs: the content changes with the request itself, while the state
    // follows one frame later.
    EXPECT_TRUE(window.windowObject->ActiveSelf()) << "shown at once";
    t.Frames(1);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Active);
    Close("Alert");
    EXPECT_FALSE(window.windowObject->ActiveSelf()) << "hidden at once";
    t.Frames(1);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Inactive);
    EXPECT_EQ(bus.journal, "WindowOpened:Alert WindowClosed:Alert ");
}

TEST_F(UIWindowTest, AnAnimatorWindowWaitsForTheEndOfItsClips) {
    game::UIWindow& window = MakeWindow("Museum", AnimationType::Animator);
    engine::ClipPlayer& player = window.GetGameObject().Add<engine::ClipPlayer>();
    // Each clip has a single key at time zero that sets the content object's active flag, so
    // showing or hiding happens at the start and the duration only decides how long the window
    // waits. The curve's path, MuseumContent, is the name that MakeWindow gives the child of a
    // window called Museum.
    const auto clip = [](const char* name, float seconds, float shown) {
        engine::AnimationClip made;
        made.name = name;
        made.duration = seconds;
        made.curves.push_back(
            {"MuseumContent", engine::AnimationClip::Property::Active, false, {{0.0f, shown}}});
        return made;
    };
    player.AddClip(clip("Open", 0.5f, 1.0f));
    player.AddClip(clip("Close", 0.25f, 0.0f));
    Begin();
    Open("Museum");
    EXPECT_TRUE(window.isAnimated);
    // Twenty frames are about 0.33 s, longer than the 0.3 s delay of a Default window but short of
    // the 0.5 s clip. The window must therefore be waiting for the clip.
    t.Frames(20);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::OpenAnimation) << "the clip is still running";
    EXPECT_TRUE(window.windowObject->ActiveSelf()) << "shown by the clip";
    // Together with the first 20 this makes 32 frames, about 0.53 s, just past the end of the
    // opening clip.
    t.Frames(12);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Active);
    Close("Museum");
    // Eight frames are about 0.13 s of the 0.25 s closing clip; the next eight bring it to about
    // 0.27 s, past its end.
    t.Frames(8);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::CloseAnimation);
    t.Frames(8);
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Inactive);
    EXPECT_FALSE(window.windowObject->ActiveSelf());
    EXPECT_EQ(bus.journal, "WindowOpened:Museum WindowClosed:Museum ");
}

TEST_F(UIWindowTest, RequestsInStatesThatDoNotListenOrForOtherIdsAreIgnored) {
    struct Case {
        const char* name;
        bool reachActive;  ///< let the opening finish before the request
        bool startClosing;
        bool open;  ///< the ignored request: open, else close
        WindowStates expected;
    };
    const Case cases[] = {
        {"OpenWhileOpening", false, false, true, WindowStates::OpenAnimation},
        {"OpenWhileActive", true, false, true, WindowStates::Active},
        {"CloseWhileOpening", false, false, false, WindowStates::OpenAnimation},
        {"CloseWhileClosing", true, true, false, WindowStates::CloseAnimation},
    };
    // Each case gets a window of its own, with the case name as its id, so the state one case ends
    // in cannot affect the next.
    for (const Case& c : cases) MakeWindow(c.name, AnimationType::Default);
    game::UIWindow& bystander = MakeWindow("Bystander", AnimationType::OnOff);
    Begin();
    for (const Case& c : cases) {
        game::UIWindow& window = *t.app.GetScene().Find(c.name)->Get<game::UIWindow>();
        Open(c.name);
        // Thirty frames are 0.5 s, enough for the 0.3 s opening to finish.
        if (c.reachActive) t.Frames(30);
        if (c.startClosing) Close(c.name);
        // Taken after the preparation, since reaching Active has already added a WindowOpened
        // entry; only what the ignored request adds would make a difference.
        const std::string before = bus.journal;
        c.open ? Open(c.name) : Close(c.name);
        EXPECT_EQ(window.CurrentWindowState(), c.expected) << c.name;
        EXPECT_EQ(bus.journal, before) << c.name;
    }
    EXPECT_EQ(bystander.CurrentWindowState(), WindowStates::Inactive) << "other ids never reach it";
    EXPECT_EQ(t.logged, "");
}

TEST_F(UIWindowTest, ARequestFromAnotherSenderIsObeyedWithAWarning) {
    game::UIWindow& window = MakeWindow("Museum", AnimationType::OnOff);
    Begin();
    // Any other component asking: here the window itself.
    EventManager_Window::Notify(
        &window, game::GameEventArgs(EventManager_Window::OPEN_WINDOW, game::StrParam("Museum")));
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::OpenAnimation);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the sender's own description open.
    EXPECT_EQ(t.logged.rfind("Sender is not UIControl! Sender is ", 0), 0u) << t.logged;
    // The first line break is also the last character, which rules out a second line.
    EXPECT_EQ(t.logged.find('\n'), t.logged.size() - 1) << "one line";
    t.logged.clear();
    // The opening has to finish first, because a close request is ignored until the window is
    // Active.
    t.Frames(1);
    Close("Museum");
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::CloseAnimation);
    EXPECT_EQ(t.logged, "") << "the window manager is the expected sender";
}

TEST_F(UIWindowTest, TheColliderIsEnabledExactlyWhileActive) {
    game::UIWindow& window = MakeWindow("Sell", AnimationType::Default);
    Begin();
    // The test does not assign this field; the window has picked up the collider that MakeWindow
    // put on its object.
    ASSERT_NE(window.boxColl, nullptr);
    EXPECT_FALSE(window.boxColl->Enabled());
    Open("Sell");
    for (int frame = 0; frame < 80; ++frame) {
        t.Frames(1);
        // The request comes after the 41st frame, when the window has long been open. The check
        // below follows without another frame, so the collider must go off together with the state
        // change and not one frame later.
        if (frame == 40) Close("Sell");
        EXPECT_EQ(window.boxColl->Enabled(), window.CurrentWindowState() == WindowStates::Active) << frame;
    }
    EXPECT_EQ(window.CurrentWindowState(), WindowStates::Inactive);
}

TEST_F(UIWindowTest, APressOutsideTheWindowBoxClosesAMissClickWindow) {
    struct Case {
        engine::Vec2 press;
        bool closes;
    };
    // The window's 400 px box is centred on the 1080 x 1920 canvas.
    const Case cases[] = {{{540.0f, 960.0f}, false}, {{739.0f, 1159.0f}, false}, {{50.0f, 50.0f}, true}};
    game::UIWindow& window = MakeWindow("Dialog", AnimationType::OnOff);
    window.closeOnMissClick = true;
    Begin();
    // The box reaches 200 px from the centre (540, 960), that is 340 to 740 across and 760 to 1160
    // up. So (739, 1159) lies one pixel inside the corner and (50, 50) well outside.
    for (const Case& c : cases) {
        Open("Dialog");
        t.Frames(1);
        ASSERT_EQ(window.CurrentWindowState(), WindowStates::Active);
        t.app.GetInput().PointerDown(c.press);
        t.Frames(3);
        // An OnOff window needs only one frame to close, so after three frames it may already be
        // Inactive. The test therefore asks only whether it has left Active.
        EXPECT_EQ(window.CurrentWindowState() != WindowStates::Active, c.closes) << c.press.x;
        // Releasing the pointer lets the next case begin with a fresh press.
        t.app.GetInput().PointerUp(c.press);
        t.Frames(2);
        // A window that the press did not close is closed here, because the next round's open
        // request is heard only by an Inactive one.
        if (!c.closes) Close("Dialog");
        t.Frames(1);
        ASSERT_EQ(window.CurrentWindowState(), WindowStates::Inactive);
    }
}

}  // namespace
