/*
 * Checks a table-driven state machine by letting every callback append its name to a journal and
 * comparing the text. A transition closes the current state, selects the slot of the new one and
 * runs its init callback; each frame then runs the current state's update callback. The cases
 * cover the edges: indices outside the table, empty slots, missing callbacks, a transition started
 * inside another, and a slot replaced while its state is running. The tests clear the journal
 * before the step they examine, so the expected text holds that step alone.
 */
#include "engine/core/GameObject.h"
#include "game/ui/StateMachine.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::State;

// The enumerators match the slot indices, and kCount is 6, the first index outside the table.
enum class JournalStates { Zero, One, Two, Redirect, InitOnly, Empty, kCount };

/// Six slots: 0-2 with every callback, 3 whose init moves on to state 1, 4 with only an init
/// callback, 5 left empty. Every callback writes its name into `journal`.
class JournalMachine : public game::StateMachine {
public:
    using StateMachine::CurrentState;
    using StateMachine::CurrentStateIndex;
    using StateMachine::InitializeState;
    using StateMachine::SetState;

    void Awake() override { InitializeMachine(); }

    std::string journal;
    // Makes an update callback overwrite its own slot with a state that has no callbacks. It is
    // off by default so that ordinary ticks leave the table alone.
    bool refillOnUpdate = false;

protected:
    void InitializeMachine() override {
        CreateStates<JournalStates>();
        Fill<0>();
        Fill<1>();
        Fill<2>();
        // State 3 has a close callback so that the journal can show the nested transition leaving
        // it: Close3 appears between Init3 and Init1.
        InitializeState(3, State::StateHandler::Bind<&JournalMachine::Redirect>(*this, "Redirect"), {},
                        State::StateHandler::Bind<&JournalMachine::OnClose<3>>(*this, "OnClose3"));
        InitializeState(4, State::StateHandler::Bind<&JournalMachine::OnInit<4>>(*this, "OnInit4"), {}, {});
    }

private:
    template <int N>
    void Fill() {
        const std::string n = std::to_string(N);
        // The handler names given here are what State::ToString prints, for example OnInit2 for
        // slot 2.
        InitializeState(N, State::StateHandler::Bind<&JournalMachine::OnInit<N>>(*this, "OnInit" + n),
                        State::StateHandler::Bind<&JournalMachine::OnUpdate<N>>(*this, "OnUpdate" + n),
                        State::StateHandler::Bind<&JournalMachine::OnClose<N>>(*this, "OnClose" + n));
    }
    template <int N>
    void OnInit() {
        journal += "Init" + std::to_string(N) + " ";
    }
    template <int N>
    void OnUpdate() {
        journal += "Update" + std::to_string(N) + " ";
        // Replaces the running state's own slot: the running state must survive its callback.
        if (refillOnUpdate) InitializeState(N, {}, {}, {});
    }
    template <int N>
    void OnClose() {
        journal += "Close" + std::to_string(N) + " ";
    }
    // The nested SetState returns before "back " is written, so whatever the inner transition
    // journals stands between the two words.
    void Redirect() {
        journal += "Init3 ";
        SetState(1);
        journal += "back ";
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() : machine(t.app.GetScene().Create("Machine").Add<JournalMachine>()) {
        t.app.GetScene().Begin();
    }
    /// Runs `index` from state 0 and returns what the transition journaled.
    std::string From0(int index) {
        // Entering state 0 first gives each case the same starting point, which is why the
        // expected texts begin with Close0. The clear drops what entering state 0 itself wrote.
        machine.SetState(0);
        machine.journal.clear();
        machine.SetState(index);
        return machine.journal;
    }

    // The machine lives in this fixture's scene and is bound to the reference below during
    // construction, so the fixture must be declared first.
    tests::GameFixture t;
    JournalMachine& machine;
};

TEST_F(StateMachineTest, StartsAtIndexZeroWithNoStateAndTicksDoNothing) {
    // Index 0 is also the value before any transition, so the index alone does not tell whether a
    // state is running; the null state does.
    EXPECT_EQ(machine.CurrentStateIndex(), 0);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    t.Frames(2);
    EXPECT_EQ(machine.journal, "");
}

TEST_F(StateMachineTest, OutOfRangeRequestsChangeNothingAndRunNoCallback) {
    // State 2 is used because index 0 is the starting value: a request that wrongly reset the
    // machine would go unnoticed from state 0.
    machine.SetState(2);
    const State* before = machine.CurrentState();
    for (int index : {6, -1, 100}) {
        machine.journal.clear();
        machine.SetState(index);
        EXPECT_EQ(machine.journal, "") << index;
        EXPECT_EQ(machine.CurrentStateIndex(), 2) << index;
        EXPECT_EQ(machine.CurrentState(), before) << index;
    }
    EXPECT_EQ(t.logged, "") << "ignored silently";
}

TEST_F(StateMachineTest, TransitionsCloseTheCurrentStateThenEnterTheNewOneAndTicksRunItsUpdate) {
    struct Case {
        int index;
        const char* journal;
    };
    const Case cases[] = {
        {1, "Close0 Init1 "},
        {0, "Close0 Init0 "},  // re-entering the current state is not filtered out
        {4, "Close0 Init4 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(From0(c.index), c.journal) << c.index;
        EXPECT_EQ(machine.CurrentStateIndex(), c.index);
    }
    machine.SetState(2);
    machine.journal.clear();
    t.Frames(3);
    EXPECT_EQ(machine.journal, "Update2 Update2 Update2 ");
}

TEST_F(StateMachineTest, AStateWithoutUpdateIsTickedHarmlessly) {
    machine.SetState(4);
    machine.journal.clear();
    t.Frames(3);
    EXPECT_EQ(machine.journal, "");
    EXPECT_EQ(machine.CurrentStateIndex(), 4);
    EXPECT_EQ(From0(4), "Close0 Init4 ") << "still enterable";
}

TEST_F(StateMachineTest, ANestedTransitionFromAnInitCallbackCompletesInsideTheOuterOne) {
    // SetState(3) closes state 0 and runs Redirect, which writes Init3 and calls SetState(1). That
    // call closes state 3, enters state 1 and returns, and then "back " is written. The outer
    // transition must not set its own index or state after the callback, or the machine would end
    // in 3 instead of 1.
    EXPECT_EQ(From0(3), "Close0 Init3 Close3 Init1 back ");
    EXPECT_EQ(machine.CurrentStateIndex(), 1);
    ASSERT_NE(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentState()->ToString(), "[State]: InitOnInit1, CloseOnClose1, UpdateOnUpdate1");
    machine.journal.clear();
    t.Frames(1);
    EXPECT_EQ(machine.journal, "Update1 ");
}

TEST_F(StateMachineTest, AnEmptySlotWarnsAndLeavesNoCurrentState) {
    // The old state is closed and the index moves to 5 even though the slot is empty, so index and
    // current state no longer go together: the index is valid and the state is null.
    EXPECT_EQ(From0(5), "Close0 ");
    EXPECT_EQ(t.logged, "[JournalMachine] New state is null\n");
    EXPECT_EQ(machine.CurrentStateIndex(), 5);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.journal.clear();
    t.Frames(2);
    machine.SetState(1);
    EXPECT_EQ(machine.journal, "Init1 ") << "no tick and no close without a current state";
}

TEST_F(StateMachineTest, FillingASlotOutsideTheTableLogsAnErrorAndStoresNothing) {
    // Index 6 is the first past the end of the six slots, and -1 lies below the start. The log is
    // cleared for each index because the whole text is compared.
    for (int index : {6, 7, -1}) {
        t.logged.clear();
        machine.InitializeState(index, {}, {}, {});
        EXPECT_EQ(t.logged, "[JournalMachine] InitializeState index of state " + std::to_string(index) +
                                " is out of range!\n");
    }
    EXPECT_EQ(From0(1), "Close0 Init1 ") << "the table is unchanged";
}

TEST_F(StateMachineTest, RefillingTheCurrentSlotKeepsTheRunningStateUntilTheNextTransition) {
    machine.SetState(2);
    machine.refillOnUpdate = true;
    // During this tick state 2 writes over its own slot. The machine has to keep the running state
    // alive apart from the table, or the callback would go on inside a destroyed object.
    t.Frames(1);
    machine.refillOnUpdate = false;
    ASSERT_NE(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentState()->ToString(), "[State]: InitOnInit2, CloseOnClose2, UpdateOnUpdate2");
    machine.journal.clear();
    // The old state still gets its close callback, and the state now in the slot is entered
    // silently. That is why the journal has Close2 but neither Init2 nor Update2.
    machine.SetState(2);
    t.Frames(1);
    EXPECT_EQ(machine.journal, "Close2 ") << "the refilled slot has no callbacks";
    // A slot filled with empty handlers still holds a state, unlike slot 5, which was never filled
    // and leaves the current state null.
    EXPECT_EQ(machine.CurrentState()->ToString(), "[State]: Initnull, Closenull, Updatenull");
}

// Each label is followed directly by the handler's name, or by null when the handler is empty. The
// order is init, close, update, which differs from the constructor's init, update, close.
TEST(StateTest, TheTextFormNamesEachCallbackOrSaysNull) {
    struct Receiver {
        void OnInit() {}
        void OnUpdate() {}
        void OnClose() {}
    } receiver;
    using Handler = State::StateHandler;
    const Handler init = Handler::Bind<&Receiver::OnInit>(receiver, "OnInit");
    const Handler update = Handler::Bind<&Receiver::OnUpdate>(receiver, "OnUpdate");
    const Handler close = Handler::Bind<&Receiver::OnClose>(receiver, "OnClose");
    EXPECT_EQ(State(init, {}, {}).ToString(), "[State]: InitOnInit, Closenull, Updatenull");
    EXPECT_EQ(State(init, update, close).ToString(), "[State]: InitOnInit, CloseOnClose, UpdateOnUpdate");
    EXPECT_EQ(State({}, update, {}).ToString(), "[State]: Initnull, Closenull, UpdateOnUpdate");
    EXPECT_EQ(State().ToString(), "[State]: Initnull, Closenull, Updatenull");
}

}  // namespace
