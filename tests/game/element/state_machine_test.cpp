/*
 * Checks how a state machine runs an element's states and how a family's states are stored and
 * shared. The test states write Enter, Execute and Exit to the log of the walker they are called
 * for, so call order can be compared as a list of names. The first group drives one walker's
 * machine with states the fixture owns; the second takes its states from a storage, either a local
 * one or the process-wide one. A state is given its walker with each call, which is why several
 * walkers can run the same one.
 */
#include "game/element/3d_element_base.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/element/process_wide.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Walker;

// The states of the test family write their calls to the walker's log and count every Execute,
// whichever walker runs it.
class WalkerStateBase : public CElementStateBase<Walker> {
public:
    // Defined after Walker, because the bodies use owner->log and Walker is only declared at this
    // point.
    void Enter(Walker* owner) override;
    void Execute(Walker* owner) override;
    void Exit(Walker* owner) override;

    // Belongs to the state object, so all walkers in this state add to the same number.
    int executions = 0;
    std::function<void(Walker*)> duringExecute;

protected:
    explicit WalkerStateBase(std::string stateName) : name(std::move(stateName)) {}

private:
    std::string name;
};

class WalkerWaitState final : public WalkerStateBase {
public:
    WalkerWaitState() : WalkerStateBase("wait") {}
};

class WalkerWalkState final : public WalkerStateBase {
public:
    WalkerWalkState() : WalkerStateBase("walk") {}
};

class WalkerStateStorage final : public ElementStateStorage<Walker> {
public:
    // The order of the types sets the index: wait is 0 and walk is 1, as the tests below ask for
    // them.
    void Build() { BuildStates<WalkerWaitState, WalkerWalkState>(); }
};

class Walker final : public C3DElementBase {
public:
    explicit Walker(std::vector<std::string>& eventLog) : log(eventLog) {}
    void Init() override {}
    void Uninit() override {}
    void Update() override { machine.Update(); }

    // A reference, so the vector must outlive the walker; the fixture's log is declared first and
    // so destroyed last.
    std::vector<std::string>& log;
    // Takes the walker's address as its owner, so a walker has to stay where it was made.
    CElementStateMachine<Walker> machine{this};
};

void WalkerStateBase::Enter(Walker* owner) {
    owner->log.push_back(name + ".Enter");
}

void WalkerStateBase::Execute(Walker* owner) {
    ++executions;
    owner->log.push_back(name + ".Execute");
    if (duringExecute) {
        duringExecute(owner);
        // Written after the hook returns, which shows that Execute goes on even when the hook
        // changed the state.
        owner->log.push_back(name + ".Execute ends");
    }
}

void WalkerStateBase::Exit(Walker* owner) {
    owner->log.push_back(name + ".Exit");
}

class StateMachine : public testing::Test {
protected:
    std::vector<std::string> log;
    WalkerWaitState wait;
    WalkerWalkState walk;
    Walker walker{log};
    CElementStateMachine<Walker>& machine = walker.machine;
};

TEST_F(StateMachine, StartsInNoStateAndItsUpdateThenDoesNothing) {
    EXPECT_EQ(machine.owner, &walker);
    EXPECT_EQ(machine.currentState, nullptr);
    EXPECT_EQ(machine.previousState, nullptr);
    machine.Update();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(StateMachine, UpdateRunsOnlyTheCurrentStatesExecute) {
    machine.Start(&wait);
    machine.Update();
    machine.Update();
    EXPECT_THAT(log, ElementsAre("wait.Enter", "wait.Execute", "wait.Execute"));
    EXPECT_EQ(walk.executions, 0);
}

TEST_F(StateMachine, ChangeStateRunsTheOldExitThenTheNewEnterAndRemembersTheOldState) {
    machine.Start(&wait);
    machine.ChangeState(&walk);
    EXPECT_THAT(log, ElementsAre("wait.Enter", "wait.Exit", "walk.Enter"));
    EXPECT_EQ(machine.currentState, &walk);
    EXPECT_EQ(machine.previousState, &wait);
}

TEST_F(StateMachine, ChangingToTheCurrentStateRunsItsExitThenItsEnter) {
    machine.Start(&walk);
    machine.ChangeState(&walk);
    // No shortcut for the same state: it is left and entered again, and becomes its own previous
    // state.
    EXPECT_THAT(log, ElementsAre("walk.Enter", "walk.Exit", "walk.Enter"));
    EXPECT_EQ(machine.currentState, &walk);
    EXPECT_EQ(machine.previousState, &walk);
}

TEST_F(StateMachine, TwoRevertsInARowRestoreTheStatesHeldBeforeTheFirst) {
    machine.Start(&wait);
    machine.ChangeState(&walk);
    log.clear();

    // Each revert is a full change that swaps the two pointers: current walk and previous wait
    // become wait and walk, then swap back.
    machine.RevertToPreviousState();
    EXPECT_EQ(machine.currentState, &wait);
    EXPECT_EQ(machine.previousState, &walk);
    machine.RevertToPreviousState();
    EXPECT_EQ(machine.currentState, &walk);
    EXPECT_EQ(machine.previousState, &wait);
    EXPECT_THAT(log, ElementsAre("walk.Exit", "wait.Enter", "wait.Exit", "walk.Enter"));
}

TEST_F(StateMachine, ARevertBeforeAnyChangeLeavesTheMachineAsItWas) {
    machine.Start(&wait);
    // previousState is still null, so there is nothing to return to and no Exit is written.
    machine.RevertToPreviousState();
    EXPECT_EQ(machine.currentState, &wait);
    EXPECT_EQ(machine.previousState, nullptr);
    EXPECT_THAT(log, ElementsAre("wait.Enter"));
}

TEST_F(StateMachine, AChangeDuringExecuteTakesEffectAtOnceAndExecuteRunsOnToItsEnd) {
    wait.duringExecute = [this](Walker*) { machine.ChangeState(&walk); };
    machine.Start(&wait);
    walker.Update();
    walker.Update();
    // walk is entered in the middle of wait's Execute, but its own Execute waits for the second
    // Update.
    EXPECT_THAT(log, ElementsAre("wait.Enter", "wait.Execute", "wait.Exit", "walk.Enter", "wait.Execute ends",
                                 "walk.Execute"));
}

class StateStorage : public testing::Test {
protected:
    // The process-wide storage would otherwise live on into the next test, and one of them expects
    // to start without it.
    void TearDown() override { ProcessWide<WalkerStateStorage>::Delete(); }
};

TEST_F(StateStorage, BuildPutsTheStatesInIndexOrderAndASecondBuildChangesNothing) {
    WalkerStateStorage storage;
    EXPECT_FALSE(storage.IsBuilt());
    storage.Build();
    ASSERT_TRUE(storage.IsBuilt());
    // Kept to show that the second Build leaves the same objects in place, since machines hold
    // pointers to them.
    auto* const waitState = storage.GetState(0);
    auto* const walkState = storage.GetState(1);
    EXPECT_NE(dynamic_cast<WalkerWaitState*>(waitState), nullptr);
    EXPECT_NE(dynamic_cast<WalkerWalkState*>(walkState), nullptr);

    storage.Build();
    EXPECT_EQ(storage.StateCount(), 2u);
    EXPECT_EQ(storage.GetState(0), waitState);
    EXPECT_EQ(storage.GetState(1), walkState);
}

TEST_F(StateStorage, AnIndexTheFamilyDoesNotHaveGivesNoState) {
    WalkerStateStorage storage;
    EXPECT_EQ(storage.GetState(0), nullptr) << "nothing before Build";
    storage.Build();
    EXPECT_EQ(storage.GetState(-1), nullptr);
    EXPECT_EQ(storage.GetState(2), nullptr);
}

TEST_F(StateStorage, WalkersInTheSameStateShareItsCounter) {
    WalkerStateStorage& storage = EnsureStateStorage<WalkerStateStorage>();
    std::vector<std::string> log;
    Walker first(log);
    Walker second(log);
    first.machine.Start(storage.GetState(1));
    second.machine.Start(storage.GetState(1));
    for (int frame = 0; frame < 3; ++frame) {
        first.Update();
        second.Update();
    }
    EXPECT_EQ(first.machine.currentState, second.machine.currentState);
    // Two walkers for three frames make 6. The cast reaches the counter, which WalkerStateBase
    // adds.
    EXPECT_EQ(static_cast<WalkerStateBase*>(storage.GetState(1))->executions, 6);
    EXPECT_EQ(static_cast<WalkerStateBase*>(storage.GetState(0))->executions, 0);
}

TEST_F(StateStorage, EnsureMakesTheProcessWideStorageOnceAndBuildsIt) {
    EXPECT_EQ(ProcessWide<WalkerStateStorage>::Instance(), nullptr);
    WalkerStateStorage& made = EnsureStateStorage<WalkerStateStorage>();
    auto* const firstState = made.GetState(0);
    WalkerStateStorage& again = EnsureStateStorage<WalkerStateStorage>();
    EXPECT_EQ(&again, &made);
    EXPECT_EQ(ProcessWide<WalkerStateStorage>::Instance(), &made);
    EXPECT_EQ(again.GetState(0), firstState);
    EXPECT_EQ(again.StateCount(), 2u);

    ProcessWide<WalkerStateStorage>::Delete();
    EXPECT_EQ(ProcessWide<WalkerStateStorage>::Instance(), nullptr);
}

} // namespace
