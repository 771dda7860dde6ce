/*
 * Checks the order and the membership rules of the cast notifications. Listeners write their calls
 * to one shared journal, and the test compares the whole journal after each round, so order,
 * repeats and missing calls all show.
 */
#include "game/run/TestInterfaceRegistration.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : game::IStartCatсhingListener, game::IEndCatchingListener {
    Listener(std::string listenerName, std::vector<std::string>& journal)
        : name(std::move(listenerName)), calls(&journal) {}
    void StartCatching() override {
        calls->push_back(name + ".start");
        // Runs in the middle of a notification, which lets a test change the registry while it is
        // being walked.
        if (onStart) onStart();
    }
    void EndCatching() override { calls->push_back(name + ".end"); }
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> onStart;
};

TEST(TestInterfaceRegistrationTest, NotificationsFollowRegistrationAndStartWalksACopy) {
    tests::GameFixture t;
    auto& registry = t.app.GetScene().Create("registry").Add<game::TestInterfaceRegistration>();
    registry.NotifyStartCatching();
    registry.NotifyEndCatching();
    EXPECT_FALSE(registry.startCatching.has_value()) << "no list until the first registration";

    std::vector<std::string> calls;
    Listener spawner("spawner", calls);
    Listener hook("hook", calls);
    Listener newFish("newFish", calls);
    spawner.onStart = [&] { registry.RegisterStartCatching(&newFish); };
    registry.RegisterStartCatching(&spawner);
    registry.RegisterStartCatching(&hook);
    // Registered twice on purpose: duplicates are kept, and the listener is called once per
    // registration.
    registry.RegisterStartCatching(&hook);
    registry.RegisterEndCatching(&hook);
    registry.NotifyStartCatching();
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.start", "hook.start", "hook.start"}))
        << "a listener registered during the notification waits for the next cast";
    calls.clear();
    // Cleared so that the second round does not register newFish again.
    spawner.onStart = nullptr;
    registry.UnregisterStartCatching(&hook);
    registry.UnregisterStartCatching(&hook);
    // Three calls meet two registrations, so at least this one finds nothing to remove and must
    // leave the others in place.
    registry.UnregisterStartCatching(&hook);
    registry.NotifyStartCatching();
    // The end list is separate, so hook still hears the end after leaving the start list.
    registry.NotifyEndCatching();
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.start", "newFish.start", "hook.end"}));
}

}  // namespace
