/*
 * Checks how the window manager tracks open windows and switches the play field's tap target to
 * match. The tests send open and close requests through the manager and let frames pass so that
 * the windows can finish, then read its list, its top window and the collider. The target is off
 * while a window is open and comes back when the last one closes. A window that blocks touches
 * through an interceptor image is covered as well. The event list is static, so the fixture
 * empties it before and after each test.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/rewards/WindowAchievements.h"
#include "game/run/TestInterfaceRegistration.h"
#include "game/ui/EventManager_Window.h"
#include "game/ui/UIControl.h"
#include "game/ui/UIWindow.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::UIControl;

/// The manager with one play-field tap target, the run's registry and two windows that open and close
/// in one frame each.
class UIControlTest : public ::testing::Test {
protected:
    UIControlTest() {
        game::EventManager_Window::UnsubscribeAll();
        engine::Scene& scene = t.app.GetScene();
        registry = &scene.Create("Registry").Add<game::TestInterfaceRegistration>();
        manager = &scene.Create("UIControl").Add<UIControl>();
        manager->InterfaceRegistration = registry;
        target = &scene.Create("Target").Add<engine::BoxCollider2D>();
        manager->polygonColliderList.push_back(target);
        MakeWindow("A");
        MakeWindow("B");
        engine::GameObject& achievements = scene.Create("Achievements");
        achievements.Add<engine::UIRect>();
        achievements.Add<engine::Image>();
        interceptor = &scene.Create("Interceptor", &achievements).Add<engine::Image>();
        // The image starts disabled, so finding it enabled later can only come from the window
        // being opened.
        interceptor->SetEnabled(false);
        auto& window = achievements.Add<game::WindowAchievements>();
        window.id = "Achievements";
        window.animationType = game::AnimationType::OnOff;
        window.neddedInterceptor = interceptor;
        scene.Begin();
        // Lets the closed windows finish their start-up before a test sends its first request.
        t.Frames(2);
    }
    ~UIControlTest() override { game::EventManager_Window::UnsubscribeAll(); }

    void MakeWindow(const std::string& id) {
        engine::GameObject& object = t.app.GetScene().Create(id);
        object.Add<engine::UIRect>();
        object.Add<engine::Image>();
        auto& window = object.Add<game::UIWindow>();
        window.id = id;
        window.animationType = game::AnimationType::OnOff;
    }
    // One frame finishes the opening of an OnOff window; the second leaves room before the test
    // looks at the result. Close waits in the same way.
    void Open(const std::string& id) {
        manager->OpenWindow(id);
        t.Frames(2);
    }
    void Close(const std::string& id) {
        manager->CloseWindow(id);
        t.Frames(2);
    }
    std::string Top() const {
        return manager->currentOpenedWindow ? manager->currentOpenedWindow->ID() : "none";
    }

    tests::GameFixture t;
    game::TestInterfaceRegistration* registry = nullptr;
    UIControl* manager = nullptr;
    engine::BoxCollider2D* target = nullptr;
    engine::Image* interceptor = nullptr;
};

TEST_F(UIControlTest, AtStartUpNoWindowIsOpenAndThePlayFieldIsOn) {
    EXPECT_EQ(Top(), "none");
    EXPECT_TRUE(manager->openedWindows.empty());
    EXPECT_TRUE(target->Enabled());
    EXPECT_FALSE(manager->IsTopWindow("A"));
}

TEST_F(UIControlTest, WindowsClosingOutOfOrderKeepTheNewestAsTheTop) {
    Open("A");
    Open("B");
    EXPECT_EQ(Top(), "B");
    EXPECT_FALSE(target->Enabled());
    // A lies below B, so removing it takes an entry from under the top. The list goes from A, B to
    // B alone, and B must stay the current window.
    Close("A");
    EXPECT_EQ(manager->openedWindows.size(), 1u);
    EXPECT_EQ(Top(), "B");
    EXPECT_FALSE(manager->IsOpenedWindow("A"));
    EXPECT_FALSE(target->Enabled()) << "still a window open";
    Close("B");
    EXPECT_EQ(Top(), "none");
    EXPECT_TRUE(target->Enabled());

    Open("A");
    Open("B");
    Close("B");
    EXPECT_EQ(Top(), "A") << "the one below comes back on top";
    EXPECT_TRUE(manager->IsTopWindow("A"));
}

TEST_F(UIControlTest, UnknownIdsChangeNothingAndACastSwitchesThePlayFieldOff) {
    // The request reaches no window, so it must leave the tap target on: a request alone does not
    // count as an open window.
    Open("NoSuchWindow");
    EXPECT_EQ(Top(), "none");
    EXPECT_TRUE(target->Enabled());
    registry->NotifyStartCatching();
    EXPECT_FALSE(target->Enabled()) << "off during a run without any window";
    Open("A");
    Close("A");
    // The target comes back when the list of windows empties, although nothing in this test has
    // announced the end of the run.
    EXPECT_TRUE(target->Enabled()) << "back once the last window closes";
}

TEST_F(UIControlTest, TheAchievementsWindowBlocksTouchesWhileItIsOnTop) {
    Open("Achievements");
    EXPECT_TRUE(interceptor->Enabled());
    Close("Achievements");
    EXPECT_FALSE(interceptor->Enabled());
}

}  // namespace
