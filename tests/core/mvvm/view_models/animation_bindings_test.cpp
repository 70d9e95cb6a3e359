/*
 * Tests the bindings that carry view model values into an Animator: its parameters, an inverse
 * kinematics goal and the look-at point. The fixture gives the item an Animator whose controller
 * knows four parameters; a test binds a property by name, changes it through vm and reads the
 * animator back. Parameter bindings act as soon as the value changes, while the IK bindings move
 * only as world.Frame passes time, so their checks depend on the exact frame lengths. Two closing
 * tests drive the Animator directly, without a binding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/mvvm/view_models/animation/bind_animator_bind_bool.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_float.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_integer.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_trigger.h"
#include "core/mvvm/view_models/animation/bind_animator_ik_goal.h"
#include "core/mvvm/view_models/animation/bind_animator_ik_look.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/animator_controller.h"
#include "tests/core/mvvm/view_models/stock_binding_fixture.h"

namespace core::mvvm::view_models::animation {
namespace {

using engine::AnimatorParameterType;
using engine::AvatarIKGoal;
using engine::Vec3;

class AnimationBindingsTest : public StockBindingFixture {
 protected:
  // item comes from the base class, which is constructed before this initialiser runs; a reference
  // member could not be set later in the body.
  AnimationBindingsTest() : animator(item.AddComponent<engine::Animator>()) {
    engine::AnimatorController controller;
    controller.parameters = {{"Carry", AnimatorParameterType::kBool, 0.0f},
                             {"Speed", AnimatorParameterType::kFloat, 0.0f},
                             {"Skin", AnimatorParameterType::kInt, 0.0f},
                             {"Jump", AnimatorParameterType::kTrigger, 0.0f}};
    controller.layers.resize(1);
    controller.layers[0].states = {{"Idle", 1.0f, 1.0f, true, {}}};
    animator.SetController(controller);
  }

  engine::Animator& animator;
};

TEST_F(AnimationBindingsTest, ParametersFollowTheirValues) {
  Bind<BindAnimatorBindBool>("Flag", [](auto& b) { b.parameter = "Carry"; });
  Bind<BindAnimatorBindFloat>("Amount", [](auto& b) { b.parameter = "Speed"; });
  Bind<BindAnimatorBindInteger>("Count", [](auto& b) { b.parameter = "Skin"; });
  Bind<BindAnimatorBindTrigger>("Fire", [](auto& b) { b.parameter = "Jump"; });
  // Binding alone must not fire the trigger. The same check after the three value changes shows
  // that they do not fire it either, which leaves Emit.
  EXPECT_FALSE(animator.IsTriggerSet(engine::Animator::StringToHash("Jump")));
  vm.Flag.SetValue(true);
  vm.Amount.SetValue(2.5f);
  vm.Count.SetValue(3);
  EXPECT_TRUE(animator.GetBool("Carry"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator.GetInteger("Skin"), 3);
  EXPECT_FALSE(animator.IsTriggerSet(engine::Animator::StringToHash("Jump")));
  vm.Fire.Emit();
  EXPECT_TRUE(animator.IsTriggerSet(engine::Animator::StringToHash("Jump")));
}

TEST_F(AnimationBindingsTest, AnAnimatorIsAddedWhenTheObjectHasNone) {
  auto& bare = world.CreateObject("bare", &root);
  // Set before the bind, so a value is already waiting when the binding is created on an object
  // without an Animator.
  vm.Amount.SetValue(1.0f);
  Bind<BindAnimatorBindFloat>(
      "Amount", [](auto& b) { b.parameter = "Speed"; }, &bare);
  EXPECT_NE(bare.GetComponent<engine::Animator>(), nullptr);
}

TEST_F(AnimationBindingsTest, IKGoalBlendsTowardsTheTargetAtFivePerSecond) {
  auto& hand = world.CreateObject("tray");
  hand.Tf().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  hand.Tf().SetRotation(engine::QuatFromEuler(Vec3(0.0f, 90.0f, 0.0f)));
  auto& binding = Bind<BindAnimatorIKGoal>("Flag", [&](auto& b) {
    b.goal = AvatarIKGoal::kRightHand;
    b.target = engine::Handle<engine::GameObject>(&hand);
  });
  vm.Flag.SetValue(true);
  // The weight moves by 5 x frame time: 0.1 s gives 0.5, the next 0.5 s would add 2.5 but stops at
  // 1, and 0.05 s after the flag falls takes off 0.25 and leaves 0.75.
  world.Frame(0.1f);
  EXPECT_NEAR(binding.Weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(animator.GetIKPositionWeight(AvatarIKGoal::kRightHand), 0.5f, 1e-5f);
  EXPECT_NEAR(animator.GetIKRotationWeight(AvatarIKGoal::kRightHand), 0.5f, 1e-5f);
  EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::kRightHand), Vec3(1.0f, 2.0f, 3.0f));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1 instead of the components.
  EXPECT_NEAR(
      std::abs(glm::dot(animator.GetIKRotation(AvatarIKGoal::kRightHand), hand.Tf().Rotation())),
      1.0f, 1e-5f);
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::kLeftHand), 0.0f);
  world.Frame(0.5f);  // capped at the target weight
  EXPECT_EQ(binding.Weight(), 1.0f);
  vm.Flag.SetValue(false);
  world.Frame(0.05f);
  EXPECT_NEAR(binding.Weight(), 0.75f, 1e-5f);
}

TEST_F(AnimationBindingsTest, IKGoalHoldsStillWhileItsTargetIsGone) {
  auto& hand = world.CreateObject("tray");
  // No goal is configured here, and the check below reads the left hand, which is therefore the
  // default.
  auto& binding = Bind<BindAnimatorIKGoal>(
      "Flag", [&](auto& b) { b.target = engine::Handle<engine::GameObject>(&hand); });
  vm.Flag.SetValue(true);
  world.Frame(0.1f);
  world.DestroyImmediate(hand);
  // Another 0.1 s would bring the weight to 1.0 if blending went on. Binding and animator both
  // keep the 0.5 reached before the tray was destroyed.
  world.Frame(0.1f);
  EXPECT_NEAR(binding.Weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(animator.GetIKPositionWeight(AvatarIKGoal::kLeftHand), 0.5f, 1e-5f);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(AnimationBindingsTest, IKLookTrailsTheTargetAndLooksWithItsWeight) {
  auto& bowl = world.CreateObject("bowl");
  bowl.Tf().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  auto& binding = Bind<BindAnimatorIKLook>("Target");
  world.Frame(0.25f);  // no target yet
  EXPECT_EQ(binding.LookPoint(), Vec3(0.0f));
  EXPECT_EQ(animator.LookAtWeight(), 0.0f);

  vm.Target.SetValue(engine::Handle<engine::GameObject>(&bowl));
  world.Frame(0.25f);  // a quarter of the way, after the update's look pass
  // The point covers a fraction of the remaining distance equal to the frame time: 10 x 0.25 =
  // 2.5, then 7.5 x 0.25 more, which makes 4.375. The animator receives the point one frame late,
  // so it still reads zero here although its weight is already 0.8.
  EXPECT_NEAR(binding.LookPoint().x, 2.5f, 1e-5f);
  EXPECT_EQ(animator.LookAtPosition(), Vec3(0.0f));
  EXPECT_NEAR(animator.LookAtWeight(), 0.8f, 1e-6f);
  world.Frame(0.25f);
  EXPECT_NEAR(animator.LookAtPosition().x, 2.5f, 1e-5f);
  EXPECT_NEAR(binding.LookPoint().x, 2.5f + 7.5f * 0.25f, 1e-4f);
  // With an unclamped fraction, 3 s would multiply the remaining 5.625 by 3 and land at 21.25.
  world.Frame(3.0f);  // a long frame goes all the way, never past it
  EXPECT_NEAR(binding.LookPoint().x, 10.0f, 1e-4f);
}

TEST_F(AnimationBindingsTest, IKBindingsStopWhenRemoved) {
  auto& hand = world.CreateObject("tray");
  auto& goal = Bind<BindAnimatorIKGoal>(
      "Flag", [&](auto& b) { b.target = engine::Handle<engine::GameObject>(&hand); });
  Bind<BindAnimatorIKLook>("Target");
  vm.Flag.SetValue(true);
  // Removed before the first frame, so no blending step has run; a live goal binding would stand
  // at 0.5 after the 0.1 s below.
  world.DestroyImmediate(goal);
  world.Frame(0.1f);
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::kLeftHand), 0.0f);
}

TEST(AnimatorIKTest, WeightsStayInRangeAndABadGoalRaises) {
  engine::World world;
  auto& animator = world.CreateObject("model").AddComponent<engine::Animator>();
  animator.SetIKPositionWeight(AvatarIKGoal::kLeftFoot, 1.5f);
  animator.SetIKRotationWeight(AvatarIKGoal::kLeftFoot, -1.0f);
  // NaN fails every ordered comparison, so a plain min/max clamp could let it through; the
  // expected result is 0.
  animator.SetLookAtWeight(std::nanf(""));
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::kLeftFoot), 1.0f);
  EXPECT_EQ(animator.GetIKRotationWeight(AvatarIKGoal::kLeftFoot), 0.0f);
  EXPECT_EQ(animator.LookAtWeight(), 0.0f);
  // Weights out of range are clamped quietly, but 4 is not a valid goal and throws instead.
  EXPECT_THROW(animator.SetIKPosition(static_cast<AvatarIKGoal>(4), Vec3(0.0f)), std::out_of_range);
}

TEST(AnimatorIKTest, ThePassRunsAfterTheUpdateWithStatesAlreadyAdvanced) {
  engine::World world;
  auto& animator = world.CreateObject("model").AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.layers.resize(1);
  controller.layers[0].states = {{"Walk", 2.0f, 1.0f, true, {}}};
  animator.SetController(controller);
  // No state time is negative here, so -1 would show that the listener never ran.
  float seen = -1.0f;
  int passes = 0;
  auto sub = animator.AddIKListener([&](int layer) {
    EXPECT_EQ(layer, 0);
    seen = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    ++passes;
  });
  world.Frame(0.5f);
  EXPECT_EQ(passes, 1);
  // The state is 2 long and has advanced by 0.5 before the listener runs: 0.5 / 2 = 0.25. A pass
  // ahead of the state update would have seen 0.
  EXPECT_NEAR(seen, 0.25f, 1e-5f);
  // Reset ends the subscription, so the next frame leaves the count at 1.
  sub.Reset();
  world.Frame(0.5f);
  EXPECT_EQ(passes, 1);
}

}  // namespace
}  // namespace core::mvvm::view_models::animation
