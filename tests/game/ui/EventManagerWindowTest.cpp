/*
 * Checks the static event list that windows talk through, and the argument object that travels
 * with each event. Handlers are subscribed under an event name, and a notification calls those
 * stored under its name in the order of subscription. The list outlives a single test, so the
 * fixture empties it after each one. The listeners write down what reaches them, which makes order
 * and duplicates visible.
 */
#include "game/ui/EventList.h"
#include "game/ui/EventManager_Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::EventHandler;
using game::EventManager_Window;
using game::GameEventArgs;

// Records each call in order. With unsubscribeSelf set, it also removes its own handler from
// inside the callback, while the notification that called it is still running.
struct Listener {
    void OnEvent(EventHandler::Sender, const GameEventArgs& e) {
        calls.push_back(e.type + ":" + e.str);
        if (unsubscribeSelf)
            EventManager_Window::Unsubscribe(e.type, EventHandler::Bind<&Listener::OnEvent>(*this));
    }
    void Other(EventHandler::Sender, const GameEventArgs&) { calls.push_back("other"); }
    std::vector<std::string> calls;
    bool unsubscribeSelf = false;
};

class EventManagerWindowTest : public ::testing::Test {
protected:
    // The stored handlers point at listeners that are locals of the test body and are gone by now,
    // so none may stay in the static list for a later test.
    ~EventManagerWindowTest() override { EventManager_Window::UnsubscribeAll(); }
    static void Open(const std::string& id) {
        EventManager_Window::Notify(nullptr,
                                    GameEventArgs(EventManager_Window::OPEN_WINDOW, game::StrParam(id)));
    }
};

TEST_F(EventManagerWindowTest, NamesMatchExactlyAndUnknownNamesAreIgnored) {
    Listener listener;
    // This name differs from the real one, OpenWindow, only in case. The zero count below shows
    // that subscribing under an unknown name stores nothing.
    EventManager_Window::Subscribe("openwindow", EventHandler::Bind<&Listener::OnEvent>(listener));
    EventManager_Window::Subscribe("Nonsense", EventHandler::Bind<&Listener::OnEvent>(listener));
    Open("WindowSettings");
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(EventManager_Window::Count("openwindow"), 0u);
    EventManager_Window::Notify(nullptr, GameEventArgs("Nonsense"));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(EventManagerWindowTest, DuplicatesAreCalledTwiceAndOneUnsubscribeRemovesTheLastEqualHandler) {
    Listener listener;
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&Listener::OnEvent>(listener));
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&Listener::Other>(listener));
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&Listener::OnEvent>(listener));
    Open("a");
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"OpenWindow:a", "other", "OpenWindow:a"}));
    listener.calls.clear();
    // A handler built anew from the same receiver and method is equal to the subscribed one.
    EventManager_Window::Unsubscribe(EventManager_Window::OPEN_WINDOW,
                                     EventHandler::Bind<&Listener::OnEvent>(listener));
    // The list was OnEvent, Other, OnEvent. Removing the last match leaves OnEvent before Other;
    // removing the first would have put "other" in front.
    Open("b");
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"OpenWindow:b", "other"}));
    Listener stranger;
    EventManager_Window::Unsubscribe(EventManager_Window::OPEN_WINDOW,
                                     EventHandler::Bind<&Listener::OnEvent>(stranger));
    EXPECT_EQ(EventManager_Window::Count(EventManager_Window::OPEN_WINDOW), 2u)
        << "another receiver is not equal";
}

TEST_F(EventManagerWindowTest, AHandlerThatUnsubscribesItselfDoesNotStopTheRunningNotification) {
    Listener first;
    Listener second;
    first.unsubscribeSelf = true;
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&Listener::OnEvent>(first));
    EventManager_Window::Subscribe(EventManager_Window::OPEN_WINDOW,
                                   EventHandler::Bind<&Listener::OnEvent>(second));
    // The first listener drops out while "x" is being delivered, yet the second still gets "x".
    // Only "y" shows the removal.
    Open("x");
    Open("y");
    EXPECT_EQ(first.calls, (std::vector<std::string>{"OpenWindow:x"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"OpenWindow:x", "OpenWindow:y"}));
}

TEST(GameEventArgsTest, OnlyTheGivenFieldsAreSetAndAbsentNumbersStayAbsent) {
    const GameEventArgs none("TypeFish");
    EXPECT_TRUE(none.str.empty());
    EXPECT_FALSE(none.intParam.has_value());
    EXPECT_FALSE(none.floatParam.has_value());
    EXPECT_FALSE(none.boolParam);
    EXPECT_FALSE(none.objectParam.has_value());
    const GameEventArgs all("e", game::StrParam("s"), game::IntParam(0), game::FloatParam(0.0f),
                            game::BoolParam(true), game::ObjectParam(2.5));
    EXPECT_EQ(all.str, "s");
    EXPECT_EQ(all.intParam, 0) << "zero given is present";
    EXPECT_EQ(all.floatParam, 0.0f);
    EXPECT_TRUE(all.boolParam);
    ASSERT_NE(all.ObjectAs<double>(), nullptr);
    EXPECT_EQ(*all.ObjectAs<double>(), 2.5);
    // Asking for a type other than the stored one gives null; the double 2.5 is not converted to
    // int.
    EXPECT_EQ(all.ObjectAs<int>(), nullptr);
}

}  // namespace
