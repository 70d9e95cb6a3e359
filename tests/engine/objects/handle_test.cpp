/*
 * Tests handles to objects and components through the ways their targets can die: at the end of a
 * frame, at once, together with the world, or in the middle of their own update. A handle to a
 * dead target reads as null and throws on access, yet it still counts as assigned and keeps its
 * identity. Probe components write their callbacks to a journal, which lets the later tests check
 * the order and number of calls as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/world/world.h"
#include "tests/engine/objects/probe.h"

namespace {

using engine::Component;
using engine::DeadHandleError;
using engine::GameObject;
using engine::Handle;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;

constexpr float kDt = 1.0f / 60.0f;

// Unrelated to Component by type, so a handle made from an IGreeter pointer has to find the
// tracked object behind it at run time.
struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

class Greeter final : public Component, public IGreeter {
 public:
  std::string Greet() const override { return "hi"; }
};

TEST(Handle, EmptyHandleIsNeitherAliveNorAssignedAndRefusesAccess) {
  const Handle<GameObject> empty;
  EXPECT_FALSE(empty.Alive());
  EXPECT_FALSE(empty.Assigned());
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_THROW((void)empty->Name(), DeadHandleError);
}

TEST(Handle, DeferredDestroyKeepsTargetAliveUntilTheFrameEnds) {
  // Declared before the world so that it is destroyed after it: probes may still write to the
  // journal while the world is torn down.
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  GameObject& child = world.CreateObject("B", &go);
  const Handle<GameObject> object(go);
  const Handle<GameObject> childHandle(child);
  const Handle<Probe> probe(child.AddComponent<Probe>(j, "p"));

  world.Destroy(go);
  EXPECT_TRUE(object.Alive());
  EXPECT_TRUE(probe.Alive());
  EXPECT_EQ(object->Name(), "A");

  // The end of this frame carries out the destroy, which takes the child and the child's probe
  // along with the object.
  world.Frame(kDt);
  for (const bool alive : {object.Alive(), childHandle.Alive(), probe.Alive()}) {
    EXPECT_FALSE(alive);
  }
  // Death does not clear the handle. This is what tells a lost target from one that was never set.
  EXPECT_TRUE(object.Assigned());
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_THROW((void)object->Name(), DeadHandleError);
  EXPECT_THROW((void)*probe, DeadHandleError);
}

TEST(Handle, DestroyImmediateKillsTheTreeAndItsComponentsAtOnce) {
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  const Handle<GameObject> child(world.CreateObject("B", &go));
  const Handle<Probe> probe(child->AddComponent<Probe>(j, "p"));
  world.DestroyImmediate(go);
  EXPECT_FALSE(child.Alive());
  EXPECT_FALSE(probe.Alive());
  // No frame has run since the call, so the name lookup must already miss the object.
  EXPECT_EQ(world.Find("A"), nullptr);
}

TEST(Handle, DestroyingOneComponentLeavesItsObjectAlive) {
  World world;
  GameObject& go = world.CreateObject("A");
  const Handle<Greeter> greeter(go.AddComponent<Greeter>());
  const Handle<GameObject> object(go);
  world.Destroy(*greeter);
  EXPECT_TRUE(greeter.Alive());
  world.Frame(kDt);
  EXPECT_FALSE(greeter.Alive());
  EXPECT_TRUE(object.Alive());
  EXPECT_EQ(go.GetComponent<Greeter>(), nullptr);
}

TEST(Handle, OutlivesTheWorld) {
  Journal j;
  // Both handles live outside the block below, so they are still there when the world and their
  // targets are gone.
  Handle<GameObject> object;
  Handle<Probe> probe;
  {
    World world;
    object = Handle<GameObject>(world.CreateObject("A"));
    probe = Handle<Probe>(object->AddComponent<Probe>(j, "p"));
  }
  EXPECT_FALSE(object.Alive());
  EXPECT_FALSE(probe.Alive());
  EXPECT_THROW((void)object->Name(), DeadHandleError);
  const Handle<Probe> copy = probe;  // copying a dead handle is fine too
  EXPECT_FALSE(copy.Alive());
  EXPECT_TRUE(copy == probe);
}

TEST(Handle, WorksThroughInterfacesAndConversions) {
  World world;
  Greeter& greeter = world.CreateObject("A").AddComponent<Greeter>();
  const Handle<Greeter> concrete(greeter);
  const Handle<Component> base = concrete;
  const Handle<IGreeter> iface(static_cast<IGreeter*>(&greeter));
  EXPECT_EQ(iface->Greet(), "hi");
  EXPECT_EQ(base.As<Greeter>().Get(), &greeter);
  // Converting to a type the target does not have yields an empty handle instead of throwing.
  EXPECT_FALSE(base.As<Probe>().Assigned());
  // The interface part of a Greeter may sit at another address than its Component part, so
  // identity must not rest on the raw pointer.
  EXPECT_EQ(iface.Identity(), concrete.Identity());

  world.DestroyImmediate(greeter);
  EXPECT_FALSE(iface.Alive());
  EXPECT_FALSE(base.Alive());
  // Once the target is dead even the right type gives an empty handle, unlike a plain copy, which
  // stays assigned.
  EXPECT_FALSE(base.As<Greeter>().Assigned());
}

TEST(Handle, RefusesAnUntrackedInterfaceTarget) {
  struct Plain final : IGreeter {
    std::string Greet() const override { return "plain"; }
  } plain;
  // Plain implements the interface but is no component, so nothing could tell the handle when it
  // dies. Creation fails instead.
  EXPECT_THROW((void)Handle<IGreeter>(&plain), std::logic_error);
}

TEST(Handle, EqualityAndHashFollowTheTargetEvenAfterDeath) {
  World world;
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  std::unordered_set<Handle<GameObject>> set{Handle<GameObject>(a), Handle<GameObject>(b),
                                             Handle<GameObject>(a)};
  // Three handles go in but two of them share a target, so two entries remain.
  EXPECT_EQ(set.size(), 2u);
  const Handle<GameObject> ha(a);
  world.DestroyImmediate(a);
  // The hash must not change when the target dies, or the set would look for the handle in the
  // wrong bucket.
  EXPECT_EQ(set.count(ha), 1u);
  EXPECT_FALSE(Handle<GameObject>(b) == ha);
}

// A component that destroys itself (or its object) during its own update keeps running
// to the end of that step on memory that is still there; the sanitizer checks the rest.
class SelfDestroyDuringUpdate : public ::testing::TestWithParam<const char*> {};

TEST_P(SelfDestroyDuringUpdate, IsSafeAndFinal) {
  const std::string how = GetParam();
  Journal j;
  World world;
  GameObject& go = world.CreateObject("A");
  Probe& p = go.AddComponent<Probe>(j, "p");
  Probe& sibling = go.AddComponent<Probe>(j, "s");
  const Handle<Probe> handle(p);
  const Handle<Probe> siblingHandle(sibling);
  p.onUpdate = [how](Probe& self) {
    // The world is fetched before any destroy call, while the component is surely intact.
    World& w = self.GetWorld();
    if (how == "DestroyObject") w.Destroy(self.Owner());
    if (how == "DestroyImmediateObject") w.DestroyImmediate(self.Owner());
    if (how == "DestroyImmediateComponent") w.DestroyImmediate(self);
    self.touches += 100;  // still this component's memory
  };
  world.Frame(kDt);
  // The first frame runs the destroying update. The second would show up as another p.Update if
  // the component were still being called.
  world.Frame(kDt);
  EXPECT_FALSE(handle.Alive());
  const Journal all = j;
  const auto updates = std::count(all.begin(), all.end(), "p.Update");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "p.Destroy"), 1);
  // Destroying just the component spares its sibling and the object. The other two ways take both,
  // leaving no object in the world.
  EXPECT_EQ(siblingHandle.Alive(), how == "DestroyImmediateComponent");
  EXPECT_EQ(world.ObjectCount(), how == "DestroyImmediateComponent" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SelfDestroyDuringUpdate,
                         ::testing::Values("DestroyObject", "DestroyImmediateObject",
                                           "DestroyImmediateComponent"),
                         [](const auto& param) { return std::string(param.param); });

TEST(Handle, ImmediateDestroyOfAnObjectSkipsItsLaterUpdatesThisFrame) {
  Journal j;
  World world;
  Probe& killer = world.CreateObject("Killer").AddComponent<Probe>(j, "k");
  GameObject& victim = world.CreateObject("Victim");
  victim.AddComponent<Probe>(j, "v");
  world.Frame(kDt);
  // Drops the entries of the first frame, so that the comparison below sees the frame with the
  // kill and nothing else.
  engine_test::Take(j);
  // The captured reference is good for a single frame: the victim is gone after it, and another
  // update would use a dead object.
  killer.onUpdate = [&victim](Probe& self) { self.GetWorld().DestroyImmediate(victim); };
  world.Frame(kDt);
  // The killer was created first and updates first, so the victim gets neither Update nor
  // LateUpdate. It is disabled before it is destroyed, both inside the killer's update.
  EXPECT_EQ(engine_test::Take(j), (Journal{"k.Update", "v.Disable", "v.Destroy", "k.LateUpdate"}));
}

}  // namespace
