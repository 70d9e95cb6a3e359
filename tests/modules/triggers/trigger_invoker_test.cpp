/*
 * Drives an invoker past trigger pads one frame at a time and checks the Enter, Stay and Exit
 * signals that come out. A step places the actor, runs one frame and returns just what that frame
 * added to the fixture's record, so most checks compare a frame's whole output, order included.
 * The path cases cover a single pad. The later tests cover several pads, moving, disabled and
 * destroyed areas, a paused invoker and a second one. State carries over from step to step, so the
 * steps within a test cannot be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_invoker.h"
#include "tests/modules/triggers/trigger_fixture.h"

namespace modules::triggers::testing {
namespace {

using Heard = std::vector<std::pair<std::string, TriggerState>>;
constexpr auto kEnter = TriggerState::Enter;
constexpr auto kStay = TriggerState::Stay;
constexpr auto kExit = TriggerState::Exit;

// One walk past a single pad. The two vectors run in parallel, one entry per frame, and an empty
// inner list means that frame must bring no signal.
struct PathCase {
  const char* name;
  std::vector<float> path;                          // the actor's x on each frame
  std::vector<std::vector<TriggerState>> expected;  // what the pad hears on each frame
};

// The parameter comes in through WithParamInterface because TriggerFixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class TriggerPathTest : public TriggerFixture, public ::testing::WithParamInterface<PathCase> {};

// The pad spans x in [0, 2].
TEST_P(TriggerPathTest, SignalsFollowTheActorFrameByFrame) {
  AddPad("pad", 0.0f);
  const PathCase& c = GetParam();
  // A fatal check, since the loop below indexes expected with positions taken from path.
  ASSERT_EQ(c.path.size(), c.expected.size());
  for (std::size_t frame = 0; frame < c.path.size(); ++frame) {
    std::vector<TriggerState> states;
    // With one pad in the world its name adds nothing, so only the states are kept for comparison.
    for (const auto& [pad, state] : StepTo(c.path[frame])) states.push_back(state);
    EXPECT_EQ(states, c.expected[frame]) << c.name << ", frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TriggerPathTest,
    ::testing::Values(PathCase{"walk through",
                               {-3.0f, -0.5f, 0.5f, 1.0f, 1.5f, 2.5f, 4.0f},
                               {{}, {}, {kEnter}, {kStay}, {kStay}, {kExit}, {}}},
                      PathCase{"placed inside on the first frame",
                               {1.0f, 1.0f, 5.0f},
                               {{kEnter}, {kStay}, {kExit}}},
                      PathCase{"faces of the box count as inside",
                               {0.0f, 2.0f, 2.001f},
                               {{kEnter}, {kStay}, {kExit}}},
                      PathCase{"in, out and in again",
                               {1.0f, 3.0f, 1.0f, 1.0f, -1.0f},
                               {{kEnter}, {kExit}, {kEnter}, {kStay}, {kExit}}},
                      PathCase{"never inside", {-2.0f, 3.0f, -0.01f}, {{}, {}, {}}}),
    [](const ::testing::TestParamInfo<PathCase>& pathCase) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
      // must be unique in the suite. "in, out and in again" becomes "in__out_and_in_again". A new
      // case name with other punctuation needs another replacement here.
      std::string name = pathCase.param.name;
      for (char& ch : name) {
        if (ch == ' ' || ch == ',') ch = '_';
      }
      return name;
    });

TEST_F(TriggerFixture, SignalCarriesItsAreaAndInvoker) {
  Pad& pad = AddPad("pad", 0.0f);
  StepTo(1.0f);
  EXPECT_EQ(lastSignalArea, pad.area);
  EXPECT_EQ(lastSignalInvoker, invoker);
  EXPECT_TRUE(invoker->IsInside(*pad.area));
}

TEST_F(TriggerFixture, StayGoesOnWhileTimeIsFrozen) {
  AddPad("pad", 0.0f);
  StepTo(1.0f);
  // The actor is already inside when time stops, so the next two frames must report Stay although
  // no scaled time passes.
  world.SetTimeScale(0.0f);
  EXPECT_EQ(StepTo(1.0f), (Heard{{"pad", kStay}}));
  EXPECT_EQ(StepTo(1.0f), (Heard{{"pad", kStay}}));
}

TEST_F(TriggerFixture, OverlappingAreasAreTestedNewestFirst) {
  // a spans [0, 2], b spans [1, 3]: b joined later, so it is tested first.
  AddPad("a", 0.0f);
  AddPad("b", 1.0f);
  EXPECT_EQ(StepTo(0.5f), (Heard{{"a", kEnter}}));
  // At 1.5 the actor is in both boxes. The newer b is handled first, so its Enter comes ahead of
  // a's Stay.
  EXPECT_EQ(StepTo(1.5f), (Heard{{"b", kEnter}, {"a", kStay}}));
  EXPECT_EQ(StepTo(2.5f), (Heard{{"b", kStay}, {"a", kExit}}));
  EXPECT_EQ(StepTo(3.5f), (Heard{{"b", kExit}}));
}

TEST_F(TriggerFixture, WalkingIntoAnOlderAreaExitsTheNewerOneFirst) {
  AddPad("a", 2.0f);  // [2, 4]
  AddPad("b", 0.0f);  // [0, 2], newer
  StepTo(1.0f);
  // At 3 the actor has left b and is inside a. The order follows the age of the areas, newest
  // first, and here that puts the exit before the enter.
  EXPECT_EQ(StepTo(3.0f), (Heard{{"b", kExit}, {"a", kEnter}}));
}

// Areas spread far along the floor sit in different cells of the broad phase: the actor
// hears exactly the ones whose boxes hold it, faces included, wherever it stands.
TEST_F(TriggerFixture, AreasFarApartAreEachFoundWhereTheyLie) {
  // Pad i spans [10i, 10i + 2], so pad15 covers [150, 152] and pad29 covers [290, 292].
  for (int i = 0; i < 30; ++i) AddPad("pad" + std::to_string(i), 10.0f * static_cast<float>(i));
  EXPECT_EQ(StepTo(-5.0f), (Heard{}));
  EXPECT_EQ(StepTo(150.0f), (Heard{{"pad15", kEnter}}));
  EXPECT_EQ(StepTo(152.0f), (Heard{{"pad15", kStay}}));
  EXPECT_EQ(StepTo(152.001f), (Heard{{"pad15", kExit}}));
  EXPECT_EQ(StepTo(290.0f), (Heard{{"pad29", kEnter}}));
  EXPECT_EQ(StepTo(292.0f), (Heard{{"pad29", kStay}}));
  // One jump leaves one pad and enters another in the same frame. pad29 was added after pad0, so
  // its Exit comes first.
  EXPECT_EQ(StepTo(1.0f), (Heard{{"pad29", kExit}, {"pad0", kEnter}}));
  EXPECT_EQ(StepTo(500.0f), (Heard{{"pad0", kExit}}));
}

// An area carried to the actor, by its own object or by the one it hangs under, is found
// there; carried away, it is left.
TEST_F(TriggerFixture, AnAreaThatMovesIsFoundWhereItIsNow) {
  Pad& near = AddPad("near", 0.0f);
  AddPad("far", 100.0f);
  StepTo(50.0f);
  // Moves the area's own object: its centre goes to 50 and the box to [49, 51], around the waiting
  // actor.
  near.area->Owner().Tf().SetLocalPosition({50.0f, 0.0f, 0.0f});
  EXPECT_EQ(Step(), (Heard{{"near", kEnter}}));
  // Moves the parent instead. The area keeps its local offset of 50, so its centre lands at 60 and
  // the actor at 50 is outside.
  near.owner->Tf().SetPosition({10.0f, 0.0f, 0.0f});
  EXPECT_EQ(Step(), (Heard{{"near", kExit}}));
  near.owner->Tf().SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Step(), (Heard{{"near", kEnter}}));
}

// Both areas go stale before the same frame, yet an update sends one stale exit and leaves the
// other for the next frame. Which area goes first is left open; the test asks only that the two
// names differ.
TEST_F(TriggerFixture, DisabledAreasExitOnePerFrameAndEnterAfreshWhenBack) {
  Pad& a = AddPad("a", 0.0f);
  Pad& b = AddPad("b", 0.0f);
  StepTo(1.0f);
  a.area->SetEnabled(false);
  b.area->SetEnabled(false);
  const Heard first = Step();
  const Heard second = Step();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].second, kExit);
  EXPECT_EQ(second[0].second, kExit);
  EXPECT_NE(first[0].first, second[0].first);
  EXPECT_EQ(Step(), Heard{});
  EXPECT_TRUE(invoker->PendingBoxes().empty());

  a.area->SetEnabled(true);
  // The exit ended a's earlier stay, so coming back counts as an Enter. b is still disabled and
  // stays silent.
  EXPECT_EQ(Step(), (Heard{{"a", kEnter}}));
  EXPECT_EQ(Step(), (Heard{{"a", kStay}}));
}

TEST_F(TriggerFixture, PositionHistoryWaitsWhileAStaleAreaIsResolved) {
  Pad& pad = AddPad("pad", 0.0f);
  StepTo(1.0f);
  StepTo(1.5f);
  EXPECT_EQ(invoker->LastPos, engine::Vec3(1.5f, 0.0f, 0.0f));
  EXPECT_EQ(invoker->DeltaPos, engine::Vec3(0.5f, 0.0f, 0.0f));
  pad.area->SetEnabled(false);
  StepTo(1.75f);  // the stale exit ends this update
  // The actor stands at 1.75, but the update that sent the stale exit did not record it.
  EXPECT_EQ(invoker->LastPos, engine::Vec3(1.5f, 0.0f, 0.0f));
  StepTo(2.0f);
  EXPECT_EQ(invoker->LastPos, engine::Vec3(2.0f, 0.0f, 0.0f));
  // The step is measured from the last recorded position: 2.0 - 1.5 = 0.5, not the 0.25 moved
  // since the previous frame.
  EXPECT_EQ(invoker->DeltaPos, engine::Vec3(0.5f, 0.0f, 0.0f));
}

TEST_F(TriggerFixture, DestroyedAreaIsDroppedWithoutASignal) {
  Pad& gone = AddPad("gone", 0.0f);
  Pad& kept = AddPad("kept", 0.0f);
  StepTo(1.0f);
  // One area is disabled and the other destroyed before the next frame, so the invoker meets both
  // kinds of stale area together.
  kept.area->SetEnabled(false);
  world.DestroyImmediate(gone.area->Owner());
  // The dead area is dropped; the disabled one still gets its one exit.
  EXPECT_EQ(Step(), (Heard{{"kept", kExit}}));
  EXPECT_EQ(Step(), Heard{});
  EXPECT_TRUE(invoker->PendingBoxes().empty());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(TriggerFixture, AreaDestroyedAtFrameEndIsNeverSignalledAgain) {
  Pad& pad = AddPad("pad", 0.0f);
  StepTo(1.0f);
  // Destroy takes effect at the end of the frame, unlike DestroyImmediate, so one more Stay is
  // due.
  world.Destroy(pad.area->Owner());
  EXPECT_EQ(Step(), (Heard{{"pad", kStay}}));  // still alive during this frame
  EXPECT_EQ(Step(), Heard{});
  EXPECT_EQ(StepTo(-3.0f), Heard{});
  EXPECT_TRUE(invoker->PendingBoxes().empty());
}

TEST_F(TriggerFixture, DestroyedOwnerAndAreaLeaveTheInvokerClean) {
  Pad& pad = AddPad("pad", 0.0f);
  StepTo(1.0f);
  // Ends the fixture's subscription while the command it listens to still exists; the owner
  // carrying that command is destroyed next.
  pad.listening.Reset();
  world.Destroy(*pad.owner);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(invoker->PendingBoxes().empty());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

// Disabling the invoker freezes its record of the areas it is in. Nothing is sent at that moment,
// and the difference is worked out on the first frame after it is enabled again.
TEST_F(TriggerFixture, DisabledInvokerIsSilentAndResumesWithItsOldAreas) {
  AddPad("in", 0.0f);
  AddPad("out", 4.0f);  // [4, 6]
  StepTo(5.0f);
  StepTo(1.0f);  // out exits, in enters
  invoker->SetEnabled(false);
  EXPECT_EQ(StepTo(5.0f), Heard{});
  invoker->SetEnabled(true);
  // It is still "in" the first pad: it leaves it now and enters the second afresh.
  EXPECT_EQ(StepTo(5.0f), (Heard{{"out", kEnter}, {"in", kExit}}));
  invoker->SetEnabled(false);
  StepTo(7.0f);
  invoker->SetEnabled(true);
  // The trip to 7 happened while the invoker was disabled, so no exit was noted and the return to
  // 5 continues the old stay.
  EXPECT_EQ(StepTo(5.0f), (Heard{{"out", kStay}}));
}

TEST_F(TriggerFixture, TwoInvokersRunIndependentSequences) {
  AddPad("pad", 0.0f);
  engine::GameObject& other = world.CreateObject("other");
  other.AddComponent<TriggerInvoker>();
  other.Tf().SetPosition({1.0f, 0.0f, 0.0f});
  // Which invoker runs first in a frame carries no meaning: compare what each frame holds.
  const auto sorted = [](Heard h) {
    // Pairs sort by pad name, then by the state's enum value, so the expected lists below are
    // written in that order.
    std::sort(h.begin(), h.end());
    return h;
  };
  EXPECT_EQ(StepTo(-5.0f), (Heard{{"pad", kEnter}}));
  // The fixture's actor enters while the other object, which has stood at 1 since the previous
  // frame, stays.
  EXPECT_EQ(sorted(StepTo(1.0f)), (Heard{{"pad", kEnter}, {"pad", kStay}}));
  EXPECT_EQ(sorted(StepTo(-5.0f)), (Heard{{"pad", kStay}, {"pad", kExit}}));
}

TEST_F(TriggerFixture, AreaLeavesTapRayCastsBeforeItsFirstFrame) {
  Pad& pad = AddPad("pad", 0.0f);
  EXPECT_EQ(pad.area->Owner().Layer(), 0);
  Step();
  EXPECT_EQ(pad.area->Owner().Layer(), engine::kIgnoreRaycastLayer);
}

TEST_F(TriggerFixture, AreaNamingNoCommandWarnsAndEmitsNothing) {
  Pad& pad = AddPad("pad", 0.0f);
  // Replaces the valid name set by AddPad before any frame has run, so the area's first lookup
  // already uses the wrong one.
  pad.area->property = "Nope";
  StepTo(1.0f);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(
      log.Count(engine::LogLevel::kWarning,
                "ObservableCommand<SignalTrigger> Nope in ModelPad not found (Property required)"),
      1);
  // Being inside is tracked apart from the signal, so it holds even when there is no command to
  // call.
  EXPECT_TRUE(invoker->IsInside(*pad.area));
}

}  // namespace
}  // namespace modules::triggers::testing
