/*
 * Drives an Animator through a small three-state controller and checks state timing, blending,
 * triggers, events and reports of wrong names. The fixture attaches the animator to an object in
 * its own world and installs the controller, so each test starts in Idle. Most tests then call
 * Update with chosen seconds to control time exactly, while one goes through the world's frames to
 * cover the time scale.
 */
#include "engine/presentation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;

AnimatorController Controller() {
  AnimatorController c;
  c.parameters = {{"Speed", AnimatorParameterType::kFloat, 0.0f},
                  {"Count", AnimatorParameterType::kInt, 2.0f},
                  {"IsHolding", AnimatorParameterType::kBool, 0.0f},
                  {"OnLevel", AnimatorParameterType::kTrigger, 0.0f}};
  engine::AnimatorLayerConfig base;
  // Each state gives its name, length in seconds, speed, whether it loops, and its events. Event
  // times are fractions of the length, so "Clap" at 0.5 comes 0.25 s into Cheer.
  base.states = {{"Idle", 2.0f, 1.0f, true, {}},
                 {"Run", 1.0f, 2.0f, true, {}},
                 {"Cheer", 0.5f, 1.0f, false, {{0.5f, "Clap"}}}};
  base.defaultState = "Idle";
  // No from state is set, and the trigger test takes this transition out of Idle.
  engine::AnimatorTransitionConfig toCheer;
  toCheer.to = "Cheer";
  toCheer.conditions = {{"OnLevel", engine::AnimatorConditionMode::kIf, 0.0f}};
  engine::AnimatorTransitionConfig back;
  back.from = "Cheer";
  back.to = "Idle";
  back.hasExitTime = true;
  // Counted in lengths of the state, so 1.0 is the end of Cheer. With no conditions, time alone
  // leads back to Idle.
  back.exitTime = 1.0f;
  base.transitions = {toCheer, back};
  c.layers = {base};
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : animator(world.CreateObject("Hero").AddComponent<Animator>()) {
    animator.SetController(Controller());
  }
  engine::AnimatorStateInfo Current() const { return animator.GetCurrentAnimatorStateInfo(0); }

  // Has to be declared before animator, which refers to a component created in this world.
  engine::World world;
  Animator& animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParameterDefaults) {
  EXPECT_TRUE(Current().IsName("Idle"));
  EXPECT_FLOAT_EQ(Current().length, 2.0f);
  EXPECT_EQ(animator.GetInteger("Count"), 2);
  EXPECT_FALSE(animator.GetBool("IsHolding"));
  EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("Run"));
  // The second string is put together at run time, so equal hashes must come from the characters
  // and not from the address of a literal.
  EXPECT_EQ(Animator::StringToHash("Idle"), Animator::StringToHash(std::string("Id") + "le"));
}

struct LengthCase {
  const char* state;
  float animatorSpeed;
  float seconds;
  float normalized;
};

// Adds only the parameter interface, because AnimatorTest already brings the gtest Test base and
// TestWithParam would bring a second one.
class AnimatorLengthTest : public AnimatorTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AnimatorLengthTest, NormalisedTimeFollowsLengthAndSpeed) {
  const LengthCase& c = GetParam();
  animator.SetSpeed(c.animatorSpeed);
  animator.Play(c.state);
  animator.Update(c.seconds);
  EXPECT_TRUE(Current().IsName(c.state));
  // Normalised time is seconds * animator speed * state speed / length. For Run at half animator
  // speed that is 0.5 * 0.5 * 2 / 1 = 0.5.
  EXPECT_NEAR(Current().normalizedTime, c.normalized, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorLengthTest,
                         ::testing::Values(LengthCase{"Idle", 1.0f, 0.5f, 0.25f},
                                           LengthCase{"Idle", 1.0f, 5.0f, 2.5f},  // loops on
                                           LengthCase{"Run", 1.0f, 0.5f, 1.0f},   // speed 2
                                           LengthCase{"Run", 0.5f, 0.5f, 0.5f},
                                           LengthCase{"Cheer", 1.0f, 0.25f, 0.5f}));

TEST_F(AnimatorTest, AdvancesOnScaledTimeInTheFrameLoop) {
  world.SetTimeScale(2.0f);
  // 30 frames make 0.5 s of real time, doubled by the time scale.
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-4f) << "1 s of game time into a 2 s state";
}

TEST_F(AnimatorTest, CrossFadeBlendsOverTheLeavingStatesLength) {
  animator.Update(0.5f);
  animator.CrossFade("Run", 0.25f);  // a quarter of Idle's 2 s
  EXPECT_TRUE(animator.IsInTransition(0));
  // Halfway through a blend of 0.25 * 2 = 0.5 s.
  animator.Update(0.25f);
  EXPECT_TRUE(Current().IsName("Idle")) << "the state being left stays current while blending";
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Run"));
  animator.Update(0.25f);
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_TRUE(Current().IsName("Run"));
  // Run has played for the whole 0.5 s at speed 2, which is one full length of 1 s.
  EXPECT_NEAR(Current().normalizedTime, 1.0f, 1e-5f) << "Run played on during the blend";
  // A hash of 0 stands for no state, as there is no next one once the blend is over.
  EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, CrossFadeWithoutBlendTimeSwitchesAtOnce) {
  animator.CrossFade("Run", 0.0f);
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_TRUE(Current().IsName("Run"));
  EXPECT_FLOAT_EQ(Current().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, TriggerTakesATransitionOnceAndEventsFire) {
  std::vector<std::string> events;
  const engine::Subscription sub = animator.AddEventListener(
      [&events](const engine::AnimatorEvent& e) { events.push_back(e.name); });
  animator.SetTrigger("OnLevel");
  // The 0.1 s must already count towards Cheer: with the 0.2 s below it makes 0.3 s, past "Clap"
  // at 0.25 s.
  animator.Update(0.1f);
  EXPECT_TRUE(Current().IsName("Cheer"));
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("OnLevel")))
      << "the transition used it";
  EXPECT_TRUE(events.empty());
  animator.Update(0.2f);  // past the middle of the 0.5 s state
  EXPECT_EQ(events, std::vector<std::string>{"Clap"});
  animator.Update(0.3f);  // reaches the end: the exit-time transition leaves next update
  animator.Update(0.01f);
  EXPECT_TRUE(Current().IsName("Idle"));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, LoopingStateEventsFireEveryPass) {
  AnimatorController c = Controller();
  c.layers[0].states[0].events = {{0.0f, "Start"}, {0.5f, "Half"}};
  // Installing a controller again replaces the fixture's one, so playback starts with the new
  // events.
  animator.SetController(c);
  int starts = 0;
  int halves = 0;
  const engine::Subscription sub = animator.AddEventListener(
      [&](const engine::AnimatorEvent& e) { (e.name == "Start" ? starts : halves)++; });
  animator.Update(4.5f);  // 2.25 passes of Idle
  // One long update has to fire every event it passes: "Start" at 0, 1 and 2 lengths, "Half" at
  // 0.5 and 1.5, with 2.5 not reached.
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(halves, 2);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedOnceAndIgnored) {
  engine::LogCapture capture;
  animator.SetBool("Missing", true);
  animator.SetBool("Missing", true);
  animator.SetBool("Speed", true);  // a float
  animator.Play("Nowhere");
  EXPECT_EQ(
      capture.Count(engine::LogLevel::kWarning,
                    "Animator parameter with hash " +
                        std::to_string(Animator::StringToHash("Missing")) + " does not exist"),
      1);
  EXPECT_EQ(capture.Count(engine::LogLevel::kWarning,
                          "Animator parameter 'Speed' is a Float, not a Bool"),
            1);
  // Four bad calls give three warnings, since the repeated "Missing" is reported once.
  EXPECT_EQ(capture.AtLevel(engine::LogLevel::kWarning).size(), 3u);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
  EXPECT_TRUE(Current().IsName("Idle"));
}

// Uses no fixture, because AnimatorTest would install a controller. The layer indexes -1 and 3 do
// not exist here either, and must give a plain "no".
TEST(AnimatorWithoutController, AnswersEmptyInfo) {
  engine::World world;
  auto& animator = world.CreateObject("Prop").AddComponent<Animator>();
  animator.Update(1.0f);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_FALSE(animator.HasState(-1, Animator::StringToHash("Idle")));
  EXPECT_FALSE(animator.IsInTransition(3));
}

}  // namespace
