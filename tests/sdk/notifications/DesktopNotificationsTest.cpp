/*
 * Drives DesktopNotifications with a clock moved by hand and checks the one pending reminder, the
 * file that keeps it and the log. A test schedules through a registered channel, moves the clock
 * and calls OnUpdate, which acts on a reminder that has fallen due. Starting a second object over
 * the same path stands for a restart of the game. The environment decides whether a real
 * notification server takes part, and the two tests that depend on this skip themselves in the
 * other case.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "sdk/notifications/DesktopNotifications.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::DesktopNotifications;

// Where the manual clock begins, in seconds. The fire times below are offsets from it.
constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kDay = 86400;

// Set by tests/support/notification-daemon.sh, which runs these tests on a private session bus with
// a real notification server; elsewhere the bus is pointed at nothing, so no test shows anything on
// the desktop of whoever runs them.
bool WithDaemon() {
    return std::getenv("FISHING_NOTIFICATION_DAEMON") != nullptr;
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    DesktopNotificationsTest() {
        // The final 1 overwrites an address that is already set. This happens in the constructor,
        // before a test can create a DesktopNotifications that might connect.
        if (!WithDaemon()) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session-bus", 1);
        engine::Log::Force(true);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    ~DesktopNotificationsTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::ClearForce();
    }

    // Each call makes a new object over the same file, clock and platform, so a second call shows
    // what survives a restart. The background check reads `inBackground` when it is called, not
    // when it is set.
    std::unique_ptr<DesktopNotifications> Start() {
        auto notifications = std::make_unique<DesktopNotifications>(
            DesktopNotifications::Options{path, "Fishing tests", ""}, clock, platform);
        notifications->SetBackgroundCheck([this] { return inBackground; });
        return notifications;
    }
    static int Schedule(DesktopNotifications& notifications, std::int64_t fireTime) {
        // The channel has to be registered first, since sending on an unknown one is refused with
        // id 0. Registering it again on later calls does no harm.
        notifications.RegisterNotificationChannel({"daily", "Daily", "Reminders", 3});
        return notifications.SendNotification(
            {"Come back", "$3600", "icon_0", "icon_1", fireTime, kDay, true}, "daily");
    }
    // Counts matching lines, not matches: a line that contains `part` twice counts once.
    int LinesWith(const std::string& part) const {
        int count = 0;
        for (const std::string& line : logged) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // `path` and `platform` are initialised from `folder`, so it has to come before them.
    tests::TempFolder folder;
    const std::string path = folder.File("reminder.json");
    engine::ManualClock clock{kStart};
    engine::RecordingPlatform platform{folder.Path().string(), {}};
    bool inBackground = false;
    std::vector<std::string> logged;
};

TEST_F(DesktopNotificationsTest, TheScheduledNotificationOutlivesARestartUntilCancelled) {
    {
        auto notifications = Start();
        EXPECT_EQ(Schedule(*notifications, kStart + 7200), 1);
        // The second schedule takes the place of the first: after the restart the pending reminder
        // is id 2 at 7260.
        EXPECT_EQ(Schedule(*notifications, kStart + 7260), 2);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    {
        auto notifications = Start();
        ASSERT_TRUE(notifications->Pending());
        EXPECT_EQ(notifications->Pending()->id, 2);
        EXPECT_EQ(notifications->Pending()->notification.fireTime, kStart + 7260);
        EXPECT_EQ(notifications->Pending()->notification.text, "$3600");
        // Ids go on from the kept one.
        EXPECT_EQ(Schedule(*notifications, kStart + 7300), 3);
        // Cancelling removes the file as well, otherwise the next start would bring the reminder
        // back.
        notifications->CancelAllNotifications();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(Start()->Pending());
}

TEST_F(DesktopNotificationsTest, NothingIsScheduledOnAnUnknownOrDeletedChannel) {
    auto notifications = Start();
    // Zero is the answer for a refused notification; accepted ones count from 1. The repeat of 0
    // means it fires once.
    EXPECT_EQ(notifications->SendNotification({"t", "x", "", "", kStart, 0, true}, "daily"), 0);
    notifications->RegisterNotificationChannel({"daily", "Daily", "Reminders", 3});
    notifications->DeleteNotificationChannel("daily");
    EXPECT_EQ(notifications->SendNotification({"t", "x", "", "", kStart, 0, true}, "daily"), 0);
    EXPECT_FALSE(notifications->Pending());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(LinesWith("no channel 'daily' is registered"), 2);
}

TEST_F(DesktopNotificationsTest, ADamagedFileIsLoggedAndReplacedByTheNextSchedule) {
    // The stream is a temporary that closes at the end of this statement, so the record is
    // completely on disk before Start reads it. Its one bad value is the negative fireTime.
    std::ofstream(path)
        << R"({"id":1,"channel":"daily","importance":3,"title":"t","text":"x",)"
        << R"("smallIcon":"","largeIcon":"","fireTime":-5,"repeatSeconds":86400,"autoCancel":true})";
    auto notifications = Start();
    EXPECT_FALSE(notifications->Pending());
    EXPECT_EQ(LinesWith(path + ": fireTime is -5"), 1);
    // The refused record leaves no trace in the numbering: had its id 1 been taken over, this
    // would be 2.
    EXPECT_EQ(Schedule(*notifications, kStart + 7200), 1);
    EXPECT_EQ(Start()->Pending()->notification.fireTime, kStart + 7200);
}

TEST_F(DesktopNotificationsTest, ADueNotificationWaitsForItsNextRepeatWhileTheGameIsInSight) {
    auto notifications = Start();
    Schedule(*notifications, kStart + 7200);
    // Before the due time an update leaves the fire time alone.
    notifications->OnUpdate(0.016f);
    EXPECT_EQ(notifications->Pending()->notification.fireTime, kStart + 7200);
    clock.Move(7200);
    notifications->OnUpdate(0.016f);
    // `inBackground` is still false, so the due reminder is not shown and no server is contacted.
    // It moves on by its repeat, from 1800007200 to 1800093600.
    EXPECT_EQ(notifications->ShownCount(), 0);
    EXPECT_FALSE(notifications->ServerAnswered());
    EXPECT_EQ(notifications->Pending()->notification.fireTime, kStart + 7200 + kDay);
    // Kept as moved: a restart does not bring the passed time back.
    EXPECT_EQ(Start()->Pending()->notification.fireTime, kStart + 7200 + kDay);
}

TEST_F(DesktopNotificationsTest, ANotificationOnceIsDroppedWhenItsTimeHasPassed) {
    auto notifications = Start();
    notifications->RegisterNotificationChannel({"daily", "Daily", "Reminders", 3});
    // Due at 60 seconds with no repeat and looked at after 61, so there is no later time to move
    // to, and both the reminder and its file go.
    notifications->SendNotification({"t", "x", "", "", kStart + 60, 0, true}, "daily");
    clock.Move(61);
    notifications->OnUpdate(0.016f);
    EXPECT_FALSE(notifications->Pending());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DesktopNotificationsTest, WithoutAServerADueNotificationIsLoggedOnceAndStaysScheduled) {
    if (WithDaemon()) GTEST_SKIP() << "a notification server answers here";
    inBackground = true;
    auto notifications = Start();
    Schedule(*notifications, kStart + 7200);
    // Due in the background with nobody to show it: the time still moves on by a day. The second
    // update, a day later, fails the same way but adds no second log line.
    clock.Move(7200);
    notifications->OnUpdate(0.016f);
    clock.Move(kDay);
    notifications->OnUpdate(0.016f);
    EXPECT_EQ(notifications->ShownCount(), 0);
    EXPECT_EQ(LinesWith("no notification service answers on the session bus"), 1);
    EXPECT_EQ(notifications->Pending()->notification.fireTime, kStart + 7200 + 2 * kDay);
}

TEST_F(DesktopNotificationsTest, ARealServerShowsTheReminderAtItsTimeAndEveryDay) {
    if (!WithDaemon()) GTEST_SKIP() << "needs tests/support/notification-daemon.sh";
    inBackground = true;
    auto notifications = Start();
    Schedule(*notifications, kStart + 7200);
    // One second short of the due time shows nothing; the next second lands exactly on it, which
    // already counts as due.
    clock.Move(7199);
    notifications->OnUpdate(0.016f);
    EXPECT_EQ(notifications->ShownCount(), 0);
    clock.Move(1);
    notifications->OnUpdate(0.016f);
    ASSERT_TRUE(notifications->ServerAnswered());
    EXPECT_EQ(notifications->ShownCount(), 1);
    const unsigned first = notifications->ShownServerId();
    EXPECT_GT(first, 0u);
    // notification-daemon shows actions, so a tap can bring the window back.
    EXPECT_TRUE(notifications->ServerShowsActions());
    EXPECT_EQ(LinesWith("shows no actions"), 0);
    clock.Move(kDay);
    notifications->OnUpdate(0.016f);
    EXPECT_EQ(notifications->ShownCount(), 2);
    // The repeat gets a new id from the server, so it is a new notification and not an update of
    // the first.
    EXPECT_GT(notifications->ShownServerId(), first);
    notifications->CancelAllNotifications();
    // Zero stands for no notification on show.
    EXPECT_EQ(notifications->ShownServerId(), 0u);
    EXPECT_FALSE(notifications->Pending());
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("could not be shown"), std::string::npos) << line;
}

}  // namespace
