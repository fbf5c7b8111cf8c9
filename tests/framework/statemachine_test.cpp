/*
 * Pins the order in which the state machine runs its callbacks: a change stops the old state,
 * starts the new one and then raises the event, and Update reaches only the current state.
 * Callbacks append words to a shared log, so a test can compare a whole sequence at once. States
 * are given as lambdas, as an object with the same hooks, or as a nested machine with a start
 * label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Korbit/Runtime/Patterns/StateMachine/StateMachine.h"

namespace {

enum class Phase { Idle, FadeIn, Load, FadeOut };
// The machine's own ToString() yields these words for Phase. Step has no such function and comes
// out as its number, "0" for Step::One.
const char* ToString(Phase p) {
    switch (p) {
        case Phase::Idle: return "Idle";
        case Phase::FadeIn: return "FadeIn";
        case Phase::Load: return "Load";
        case Phase::FadeOut: return "FadeOut";
    }
    // Reached only by a value outside the enumerators; without it the function could end without
    // returning anything.
    return "?";
}
enum class Step { One, Two };

class StateMachineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Korbit::StateMachine<Phase> machine;
    void addJournaled(Phase p, const std::string& n) {
        // The name is copied into the lambdas because they outlive this call. They reach log
        // through this, and log is declared before machine, so it is destroyed after it.
        machine.AddState(
            p, [this, n] { log.push_back(n + ".start"); }, [this, n] { log.push_back(n + ".update"); },
            [this, n] { log.push_back(n + ".stop"); });
    }
};

TEST_F(StateMachineTest, ChangeStopsTheOldStateStartsTheNewAndRaisesTheEvent) {
    addJournaled(Phase::Idle, "idle");
    addJournaled(Phase::FadeIn, "in");
    machine.OnStateChanged.add([this] { log.push_back("changed"); });
    machine.ChangeState(Phase::Idle);
    machine.Update();
    // With an argument, CurrentState performs a full change, just like ChangeState.
    machine.CurrentState(Phase::FadeIn);
    EXPECT_EQ(log, (std::vector<std::string>{"idle.start", "changed", "idle.update", "idle.stop", "in.start", "changed"}));
    EXPECT_EQ(machine.CurrentState(), Phase::FadeIn);
    EXPECT_EQ(machine.PreviousState(), Phase::Idle);
    EXPECT_EQ(machine.ToString(), "FadeIn");
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateRunsTheWholeSequence) {
    addJournaled(Phase::Load, "load");
    machine.ChangeState(Phase::Load);
    log.clear();
    machine.ChangeState(Phase::Load);
    // There is no shortcut for the same label: Load is stopped and started again, and becomes its
    // own previous state.
    EXPECT_EQ(log, (std::vector<std::string>{"load.stop", "load.start"}));
    EXPECT_EQ(machine.PreviousState(), Phase::Load);
}

TEST_F(StateMachineTest, UnknownLabelThrowsAfterTheOldStop) {
    addJournaled(Phase::Idle, "idle");
    machine.ChangeState(Phase::Idle);
    log.clear();
    // The missing label is noticed only after Idle has been stopped, so the log holds the stop
    // although Idle remains the current label.
    EXPECT_THROW(machine.ChangeState(Phase::FadeOut), Korbit::KeyNotFoundError);
    EXPECT_EQ(log, (std::vector<std::string>{"idle.stop"}));
    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
}

TEST_F(StateMachineTest, ReadingStatesBeforeTheFirstChangeFailsWithADefinedError) {
    EXPECT_THROW(machine.CurrentState(), engine::NullReferenceError);
    EXPECT_THROW(machine.PreviousState(), engine::NullReferenceError);
    machine.Update();  // nothing to update
}

TEST_F(StateMachineTest, ShortFormsAndReplacedStates) {
    int started = 0;
    machine.AddState(Phase::Idle);
    machine.AddState(Phase::FadeIn, [&] { ++started; });
    machine.ChangeState(Phase::Idle);
    machine.ChangeState(Phase::FadeIn);
    machine.Update();
    // Adding a label again replaces its callbacks, even for the current state. The first start
    // adds 1 and the new one 10, so 11 proves the old one did not run twice.
    machine.AddState(Phase::FadeIn, [&] { started += 10; });
    machine.ChangeState(Phase::FadeIn);
    EXPECT_EQ(started, 11);
}

class Blinker : public Korbit::IStateMachine {
public:
    std::vector<std::string>* log;
    explicit Blinker(std::vector<std::string>* l) : log(l) {}
    void Init() override { log->push_back("init"); }
    void OnStart() override { log->push_back("start"); }
    void OnUpdate() override { log->push_back("update"); }
    void OnStop() override { log->push_back("stop"); }
};

TEST_F(StateMachineTest, AnObjectActsAsAState) {
    machine.AddState(Phase::Idle, std::make_shared<Blinker>(&log));
    machine.AddState(Phase::Load);
    // Init belongs to AddState and has run before any change; entering the state later does not
    // repeat it.
    EXPECT_EQ(log, (std::vector<std::string>{"init"}));
    machine.ChangeState(Phase::Idle);
    machine.Update();
    machine.ChangeState(Phase::Load);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "stop"}));
}

TEST_F(StateMachineTest, SubMachineStartsUpdatesAndIsLeftWhereItWas) {
    auto sub = std::make_shared<Korbit::StateMachine<Step>>();
    sub->AddState(
        Step::One, [this] { log.push_back("one.start"); }, [this] { log.push_back("one.update"); },
        [this] { log.push_back("one.stop"); });
    sub->AddState(Step::Two, [this] { log.push_back("two.start"); });
    machine.AddState(Phase::Load, sub, Step::One);
    machine.AddState(Phase::Idle);

    machine.ChangeState(Phase::Load);
    machine.Update();
    machine.ChangeState(Phase::Idle);
    // No "one.stop" here: leaving Load does not touch the sub-machine, which keeps One as its
    // current state.
    EXPECT_EQ(log, (std::vector<std::string>{"one.start", "one.update"}));
    EXPECT_EQ(sub->CurrentState(), Step::One);
    log.clear();
    machine.ChangeState(Phase::Load);  // entering again stops the sub-machine's state first
    EXPECT_EQ(log, (std::vector<std::string>{"one.stop", "one.start"}));
    EXPECT_EQ(sub->ToString(), "0");
}

}  // namespace
