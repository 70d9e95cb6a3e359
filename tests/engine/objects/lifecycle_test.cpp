/*
 * Drives whole worlds frame by frame and compares the exact order of lifecycle steps that probe
 * components write into a journal. Setup calls that run steps at once are read or dropped with
 * Take, so that each later comparison covers a single stage. Objects made by a template get their
 * probes before any step runs, which lets a test hook the earliest steps. The parameterised suites
 * repeat one scenario with the action placed in a different step: adding a component, throwing, or
 * removing itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/world/world.h"
#include "tests/engine/objects/probe.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using engine_test::Take;

constexpr float kFrameDt = 1.0f / 60.0f;

TEST(Lifecycle, StepsFollowActivationChangesInOrder) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  GameObject& go = world.CreateObject("A");
  go.AddComponent<Probe>(j, "p");
  EXPECT_EQ(Take(j), (Journal{"p.Create", "p.Enable"}));  // inside AddComponent

  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"p.Start", "p.Update", "p.LateUpdate"}));

  go.SetActive(false);
  EXPECT_EQ(Take(j), (Journal{"p.Disable"}));
  world.Frame(kFrameDt);
  EXPECT_TRUE(j.empty());

  go.SetActive(true);
  EXPECT_EQ(Take(j), (Journal{"p.Enable"}));  // created and started once only
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"p.Update", "p.LateUpdate"}));

  world.Destroy(go);
  EXPECT_TRUE(j.empty());  // deferred to the end of the frame
  world.Frame(kFrameDt);
  // The doomed object still takes part in this frame's updates; Disable and Destroy come after the
  // last LateUpdate.
  EXPECT_EQ(Take(j), (Journal{"p.Update", "p.LateUpdate", "p.Disable", "p.Destroy"}));
}

TEST(Lifecycle, EveryUpdateRunsBeforeAnyAfterUpdate) {
  Journal j;
  World world;
  world.CreateObject("A").AddComponent<Probe>(j, "a");
  world.CreateObject("B").AddComponent<Probe>(j, "b");
  world.Frame(kFrameDt);
  // Drops the setup steps and the first frame, whose Start entries would blur the comparison of
  // plain updates.
  Take(j);
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, ObjectBuiltInactiveIsCreatedOnFirstActivation) {
  Journal j;
  World world;
  const engine::FunctionTemplate tpl("Sleeper", [&j](World& w) {
    auto root = std::make_unique<GameObject>(w, "Sleeper");
    // Must come before AddComponent and inside the builder, so that the object is already inactive
    // when it enters the world and the probe gets no Create.
    root->SetActive(false);
    root->AddComponent<Probe>(j, "p");
    return root;
  });
  GameObject& go = world.Instantiate(tpl);
  world.Frame(kFrameDt);
  EXPECT_TRUE(j.empty());
  // A component that has not been created yet does not count as live, though its object is in the
  // world.
  EXPECT_EQ(world.LiveComponentCount(), 0u);

  go.SetActive(true);
  EXPECT_EQ(Take(j), (Journal{"p.Create", "p.Enable"}));
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, ChildUnderInactiveParentIsCreatedWhenTheParentActivates) {
  Journal j;
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("Child", &parent);
  child.AddComponent<Probe>(j, "c");
  EXPECT_TRUE(j.empty());
  // The child's own flag stays true; only the combined state follows the parent. That is why
  // activating the parent is enough to create the child's component below.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(Take(j), (Journal{"c.Create", "c.Enable"}));
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(Lifecycle, DestroyingANeverCreatedComponentRunsNoStep) {
  Journal j;
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.SetActive(false);
  world.CreateObject("Child", &parent).AddComponent<Probe>(j, "c");
  // Destroying the parent takes the child with it. Since c never had its Create, it must get no
  // Disable or Destroy either, and the object count still has to reach 0.
  world.Destroy(parent);
  world.Frame(kFrameDt);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, SetEnabledTogglesEnableAndDisableAndStartsOnce) {
  Journal j;
  World world;
  Probe& p = world.CreateObject("A").AddComponent<Probe>(j, "p");
  world.Frame(kFrameDt);
  Take(j);

  p.SetEnabled(false);
  EXPECT_EQ(Take(j), (Journal{"p.Disable"}));
  EXPECT_FALSE(p.IsActiveAndEnabled());
  p.SetEnabled(false);  // no change, no step
  world.Frame(kFrameDt);
  EXPECT_TRUE(j.empty());

  p.SetEnabled(true);
  EXPECT_EQ(Take(j), (Journal{"p.Enable"}));
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, DisabledBeforeItsFirstFrameStartsWhenEnabled) {
  Journal j;
  World world;
  Probe& p = world.CreateObject("A").AddComponent<Probe>(j, "p");
  p.SetEnabled(false);
  // Drops Create, Enable and Disable. Start is still owed at this point, and the frame below must
  // not pay it while the probe is disabled.
  Take(j);
  world.Frame(kFrameDt);
  EXPECT_TRUE(j.empty());
  p.SetEnabled(true);
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), (Journal{"p.Enable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, ComponentDisabledBeforeAttachIsCreatedButNotEnabled) {
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  // AddComponent would run Create and Enable before returning, too early to disable the probe.
  // Building it first and attaching it afterwards leaves room to clear the flag; the reference
  // stays good because moving the unique_ptr does not move the probe.
  auto owned = std::make_unique<Probe>(j, "p");
  Probe& p = *owned;
  p.SetEnabled(false);
  go.AttachComponent(std::move(owned));
  EXPECT_EQ(Take(j), (Journal{"p.Create"}));
  EXPECT_TRUE(p.Created());
  EXPECT_FALSE(p.IsActiveAndEnabled());
}

// A component added while a frame runs starts in the next frame; none of its per-frame
// steps comes before its OnStart.
struct AddedDuringCase {
  // Names the step of the host probe that adds the new component; it also serves as the suffix of
  // the test's name.
  const char* step;
  Journal firstFrame;
  Journal secondFrame;
};

class ComponentAddedDuringFrame : public ::testing::TestWithParam<AddedDuringCase> {};

TEST_P(ComponentAddedDuringFrame, StartsNextFrame) {
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  Probe& host = go.AddComponent<Probe>(j, "a");
  // Update and LateUpdate come back in the second frame; without this flag the host would add
  // another component there and the second journal would not match.
  bool added = false;
  auto add = [&](Probe& self) {
    if (added) return;
    added = true;
    self.Owner().AddComponent<Probe>(j, "b");
  };
  const std::string step = GetParam().step;
  if (step == "Start") host.onStart = add;
  if (step == "Update") host.onUpdate = add;
  if (step == "LateUpdate") host.onLateUpdate = add;
  // Drops the host's Create and Enable, which ran inside AddComponent.
  Take(j);

  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), GetParam().firstFrame);
  world.Frame(kFrameDt);
  EXPECT_EQ(Take(j), GetParam().secondFrame);
}

// The same for all three cases: wherever b was added, it starts before the first update of the
// next frame and then runs after a, which was added earlier.
const Journal kSecondFrame{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};

INSTANTIATE_TEST_SUITE_P(
    Steps, ComponentAddedDuringFrame,
    ::testing::Values(
        AddedDuringCase{
            "Start", {"a.Start", "b.Create", "b.Enable", "a.Update", "a.LateUpdate"}, kSecondFrame},
        AddedDuringCase{"Update",
                        {"a.Start", "a.Update", "b.Create", "b.Enable", "a.LateUpdate"},
                        kSecondFrame},
        AddedDuringCase{"LateUpdate",
                        {"a.Start", "a.Update", "a.LateUpdate", "b.Create", "b.Enable"},
                        kSecondFrame}),
    [](const auto& param) { return std::string(param.param.step); });

// An exception out of any step is logged with the type, the step and the object's path,
// and every later step and every other component carry on as if nothing happened.
class StepException : public ::testing::TestWithParam<const char*> {};

TEST_P(StepException, IsLoggedAndTheFrameGoesOn) {
  const std::string step = GetParam();
  Journal j;
  World world;
  LogCapture capture;
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  auto boom = [](Probe&) { throw std::runtime_error("boom"); };

  // The action is set after AddComponent returns, yet it must be in place for OnCreate. That works
  // because the steps of an object built by a template wait until the builder has handed it over;
  // on an object already active in the world, Create and Enable would be over by then.
  const engine::FunctionTemplate tpl("Thrower", [&](World& w) {
    auto go = std::make_unique<GameObject>(w, "Thrower");
    Probe& p = go->AddComponent<Probe>(j, "t");
    if (step == "OnCreate") p.onCreate = boom;
    if (step == "OnEnable") p.onEnable = boom;
    if (step == "OnStart") p.onStart = boom;
    if (step == "OnUpdate") p.onUpdate = boom;
    if (step == "OnLateUpdate") p.onLateUpdate = boom;
    if (step == "OnDisable") p.onDisable = boom;
    if (step == "OnDestroy") p.onDestroy = boom;
    return go;
  });
  GameObject& thrower = world.Instantiate(tpl, &child);
  world.CreateObject("Other").AddComponent<Probe>(j, "o");
  world.Frame(kFrameDt);
  world.Destroy(thrower);
  world.Frame(kFrameDt);

  // One journal fits all seven cases because a probe writes its entry before it runs the action,
  // so the throwing step is listed too. The second frame has no Start, and t still updates in it
  // because its destruction waits for the frame's end.
  EXPECT_EQ(j, (Journal{"t.Create", "t.Enable", "o.Create", "o.Enable", "t.Start", "o.Start",
                        "t.Update", "o.Update", "t.LateUpdate", "o.LateUpdate", "t.Update",
                        "o.Update", "t.LateUpdate", "o.LateUpdate", "t.Disable", "t.Destroy"}));
  const auto errors = capture.AtLevel(LogLevel::kError);
  // Two frames run, so a throwing OnUpdate or OnLateUpdate is logged twice; the other steps happen
  // once in the probe's life.
  ASSERT_EQ(errors.size(), step == "OnUpdate" || step == "OnLateUpdate" ? 2u : 1u);
  EXPECT_EQ(errors[0].message, "Probe." + step + " raised an exception: boom");
  // The full path is expected even for OnDisable and OnDestroy, so the object must still hang
  // under its parents while its last steps run.
  EXPECT_EQ(errors[0].context, "Root/Child/Thrower");
}

INSTANTIATE_TEST_SUITE_P(Steps, StepException,
                         ::testing::Values("OnCreate", "OnEnable", "OnStart", "OnUpdate",
                                           "OnLateUpdate", "OnDisable", "OnDestroy"),
                         [](const auto& param) { return std::string(param.param); });

// A component that removes itself in one of its steps must not rob the component after it
// on the same object of that step.
class SelfRemovalDuringStep : public ::testing::TestWithParam<const char*> {};

TEST_P(SelfRemovalDuringStep, SiblingStillGetsTheStep) {
  const std::string step = GetParam();
  Journal j;
  World world;
  const engine::FunctionTemplate tpl("Pair", [&](World& w) {
    auto go = std::make_unique<GameObject>(w, "Pair");
    Probe& a = go->AddComponent<Probe>(j, "a");
    // The probe destroys itself while its own step is on the stack, and it writes to touches after
    // the action returns. Its memory therefore has to outlast the step, or a memory checker would
    // report that write.
    auto removeSelf = [](Probe& self) { self.GetWorld().DestroyImmediate(self); };
    if (step == "Create") a.onCreate = removeSelf;
    if (step == "Enable") a.onEnable = removeSelf;
    if (step == "Disable") a.onDisable = removeSelf;
    go->AddComponent<Probe>(j, "b");
    return go;
  });
  GameObject& go = world.Instantiate(tpl);
  // The other two steps run within Instantiate; Disable needs this extra change of state.
  if (step == "Disable") go.SetActive(false);

  const Journal all = Take(j);
  // The entries are searched for rather than compared as a whole, since the surrounding steps
  // differ from case to case.
  EXPECT_NE(std::find(all.begin(), all.end(), "b." + step), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "a.Destroy"), all.end());
  EXPECT_EQ(go.ComponentCount(), 1u);
  ASSERT_NE(go.GetComponent<Probe>(), nullptr);
  // In the Disable case b exists and was created, but its object is inactive, so it is not counted
  // as live.
  EXPECT_EQ(world.LiveComponentCount(), step == "Disable" ? 0u : 1u);
  world.Frame(kFrameDt);
  // With the object inactive b has nothing to run in the frame, so only the other two cases check
  // that b goes on to start and update normally.
  if (step != "Disable") {
    EXPECT_EQ(Take(j), (Journal{"b.Start", "b.Update", "b.LateUpdate"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, SelfRemovalDuringStep,
                         ::testing::Values("Create", "Enable", "Disable"),
                         [](const auto& param) { return std::string(param.param); });

TEST(Lifecycle, DestroyingASiblingInOnDestroyRunsItsStepsOnce) {
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  Probe& a = go.AddComponent<Probe>(j, "a");
  Probe& b = go.AddComponent<Probe>(j, "b");
  go.AddComponent<Probe>(j, "c");
  // By the time the object's teardown reaches b, b has already been destroyed from within a's last
  // step.
  a.onDestroy = [&b](Probe& self) { self.GetWorld().DestroyImmediate(b); };
  Take(j);
  world.DestroyImmediate(go);
  // All Disable steps come before the first Destroy. The nested destruction lands right after
  // a.Destroy, so the order looks undisturbed; a second b.Disable or b.Destroy would show as an
  // extra entry.
  EXPECT_EQ(Take(j), (Journal{"a.Disable", "b.Disable", "c.Disable", "a.Destroy", "b.Destroy",
                              "c.Destroy"}));
}

}  // namespace
