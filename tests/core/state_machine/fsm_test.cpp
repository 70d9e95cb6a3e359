/*
 * Drives a state machine with states that can ask for another change while they are being entered
 * or exited, and compares the exact order of steps. An Actor owns the machine, the scripts and a
 * shared log; each ScriptedState writes to that log and looks up its own name in the scripts.
 * Scripts have to be filled in before Init, because Init enters the first state at once. Further
 * tests cover repeated Init, a machine without a state and a null state.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state_machine/a_state.h"
#include "core/state_machine/fsm.h"

namespace {

using core::state_machine::AState;
using core::state_machine::FSM;

// Declared ahead because the two types need each other: Actor names the state type in its machine,
// and the state's methods use Actor's members.
class ScriptedState;

// An actor whose states follow a script: a state named X may change state on entering or
// exiting. Every step is written to the log with the state current at that moment.
struct Actor {
  std::vector<std::string> log;
  // Maps a state's name to the name of the state it changes to during that step. An entry is used
  // up when it fires.
  std::map<std::string, std::string> onEnter;
  std::map<std::string, std::string> onExit;
  FSM<Actor, ScriptedState> fsm;

  std::string CurrentName() const;
};

class ScriptedState : public AState<Actor, ScriptedState> {
 public:
  explicit ScriptedState(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  void Enter() override { Step("Enter", Subject().onEnter); }
  void Exit() override { Step("Exit", Subject().onExit); }

  using AState::ChangeState;

 private:
  // Logs the step, then makes the scripted change, if there is one, from inside the running Enter
  // or Exit. The nested change finishes before ChangeState returns, so the "After" entry follows
  // the steps of the new state.
  void Step(const std::string& what, std::map<std::string, std::string>& script) {
    Actor& actor = Subject();
    actor.log.push_back(name_ + "." + what + "@" + actor.CurrentName());
    const auto next = script.find(name_);
    if (next == script.end()) return;
    // Copied first, because erasing the entry destroys the string it refers to.
    const std::string target = next->second;
    // Erased before the change, which may run other steps on this same map and may enter a state
    // of this name again; the entry could otherwise fire repeatedly.
    script.erase(next);
    ChangeState(std::make_unique<ScriptedState>(target));
    // Still running on a state the machine may have dropped: reads its own member.
    actor.log.push_back(name_ + ".After" + what + "@" + actor.CurrentName());
  }

  std::string name_;
};

// Defined only here, where ScriptedState is complete and Name can be called. The expected
// "B.Enter@B" requires the machine to make a state current before entering it.
std::string Actor::CurrentName() const {
  return fsm.Initialized() ? fsm.State().Name() : "-";
}

// One script with the log it must produce. An empty list of changes means that only Init runs.
struct TransitionCase {
  const char* label;
  std::map<std::string, std::string> onEnter;
  std::map<std::string, std::string> onExit;
  std::vector<std::string> changes;  // states set after Init("A")
  std::vector<std::string> expectedLog;
  std::string expectedFinal;
};

class FsmTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(FsmTransitionTest, RunsStepsInOrderAndKeepsReplacedStatesAlive) {
  const TransitionCase& c = GetParam();
  Actor actor;
  actor.onEnter = c.onEnter;
  actor.onExit = c.onExit;
  actor.fsm.Init(actor, std::make_unique<ScriptedState>("A"));
  for (const std::string& name : c.changes) {
    actor.fsm.SetState(std::make_unique<ScriptedState>(name));
  }
  EXPECT_EQ(actor.log, c.expectedLog);
  EXPECT_EQ(actor.fsm.State().Name(), c.expectedFinal);
}

// In ChainOfNestedChanges, A's Enter asks for B and B's Enter asks for C. The calls unwind from
// the inside, so B.AfterEnter comes before A.AfterEnter, and both already see C as the current
// state.
INSTANTIATE_TEST_SUITE_P(
    Fsm, FsmTransitionTest,
    ::testing::Values(
        TransitionCase{"InitEntersOnce", {}, {}, {}, {"A.Enter@A"}, "A"},
        TransitionCase{"ExitThenEnter", {}, {}, {"B"}, {"A.Enter@A", "A.Exit@A", "B.Enter@B"}, "B"},
        TransitionCase{"NestedChangeInInitialEnter",
                       {{"A", "B"}},
                       {},
                       {},
                       {"A.Enter@A", "A.Exit@A", "B.Enter@B", "A.AfterEnter@B"},
                       "B"},
        TransitionCase{
            "NestedChangeInEnter",
            {{"B", "C"}},
            {},
            {"B"},
            {"A.Enter@A", "A.Exit@A", "B.Enter@B", "B.Exit@B", "C.Enter@C", "B.AfterEnter@C"},
            "C"},
        TransitionCase{"ChainOfNestedChanges",
                       {{"A", "B"}, {"B", "C"}},
                       {},
                       {},
                       {"A.Enter@A", "A.Exit@A", "B.Enter@B", "B.Exit@B", "C.Enter@C",
                        "B.AfterEnter@C", "A.AfterEnter@C"},
                       "C"},
        // A change asked for inside Exit() is entered and exited in turn; the state asked
        // for by the outer change wins, and no state is exited twice.
        TransitionCase{
            "NestedChangeInExit",
            {},
            {{"A", "C"}},
            {"B"},
            {"A.Enter@A", "A.Exit@A", "C.Enter@C", "A.AfterExit@C", "C.Exit@C", "B.Enter@B"},
            "B"}),
    [](const ::testing::TestParamInfo<TransitionCase>& p) { return p.param.label; });

// Has a default constructor because ChangeState<Idle>() is given no arguments to build the state
// with.
class Idle : public ScriptedState {
 public:
  Idle() : ScriptedState("Idle") {}
};

TEST(Fsm, GenericChangeStateMakesAFreshStateEachTime) {
  Actor actor;
  actor.fsm.Init(actor, std::make_unique<ScriptedState>("A"));
  actor.fsm.State().ChangeState<Idle>();
  const ScriptedState* first = &actor.fsm.State();
  actor.fsm.State().ChangeState<Idle>();
  const ScriptedState* second = &actor.fsm.State();
  EXPECT_EQ(second->Name(), "Idle");
  // Only the addresses are compared; the first state may already be destroyed, so it must not be
  // read through this pointer.
  EXPECT_NE(first, second);
  EXPECT_EQ(actor.log, (std::vector<std::string>{"A.Enter@A", "A.Exit@A", "Idle.Enter@Idle",
                                                 "Idle.Exit@Idle", "Idle.Enter@Idle"}));
}

// Init replaces the current state without running its Exit, unlike SetState. Cleanup that a state
// does in Exit is therefore skipped when a machine is initialized again.
TEST(Fsm, InitAgainDoesNotExitTheCurrentState) {
  Actor actor;
  actor.fsm.Init(actor, std::make_unique<ScriptedState>("A"));
  actor.fsm.SetState(std::make_unique<ScriptedState>("B"));
  actor.log.clear();
  actor.fsm.Init(actor, std::make_unique<ScriptedState>("C"));
  EXPECT_EQ(actor.log, std::vector<std::string>{"C.Enter@C"});
  EXPECT_EQ(actor.fsm.State().Name(), "C");
}

TEST(Fsm, StateOfFreshMachineRaises) {
  FSM<Actor, ScriptedState> fsm;
  try {
    static_cast<void>(fsm.State());
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "FSM not initialized");
  }
}

TEST(Fsm, EmptyStateIsRefusedAndCurrentStateStays) {
  Actor actor;
  actor.fsm.Init(actor, std::make_unique<ScriptedState>("A"));
  EXPECT_THROW(actor.fsm.SetState(nullptr), std::invalid_argument);
  EXPECT_EQ(actor.fsm.State().Name(), "A");
  // No "A.Exit" entry: the null state is refused before the current one is touched.
  EXPECT_EQ(actor.log, std::vector<std::string>{"A.Enter@A"});
}

}  // namespace
