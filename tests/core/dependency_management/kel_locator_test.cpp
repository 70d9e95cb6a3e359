/*
 * Checks how services and entity sets are found by type, and how long an entry lasts. Slots and
 * sets belong to a world: calls that name none use the current world, which here is the one made
 * last or the one a Scope selects. ServiceClock enters its slot from its creation hook and leaves
 * from its destruction hook, so creating and destroying objects drives the locator, while plain
 * tracked structs are added by hand. The KelLocator tests make a world first, whereas
 * SingleContainer is tested alone.
 */
#include "core/dependency_management/kel_locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dependency_management/marker_entity.h"
#include "core/dependency_management/single_container.h"
#include "engine/objects/component.h"
#include "engine/world/world.h"

namespace locator_fixtures {

using core::dependency_management::KelLocator;

// A service that registers at creation; it may "forget" to detach at destruction.
class ServiceClock : public engine::Component {
 public:
  // Read only at destruction, so a test can clear it after AddComponent has already attached the
  // service.
  bool detachOnDestroy = true;

 protected:
  void OnCreate() override { KelLocator::Single<ServiceClock>().Attach(*this); }
  void OnDestroy() override {
    if (detachOnDestroy) KelLocator::Single<ServiceClock>().Detach(*this);
  }
};

struct ISkinnable {
  virtual ~ISkinnable() = default;
};
struct Lamp : engine::Tracked, ISkinnable {};
struct Chair : engine::Tracked, ISkinnable {};

class WaitPoint : public core::dependency_management::MarkerEntity<WaitPoint> {};

}  // namespace locator_fixtures

namespace {

using core::dependency_management::KelLocator;
using core::dependency_management::SingleContainer;
using locator_fixtures::ServiceClock;

class KelLocatorTest : public ::testing::Test {};

struct Service : engine::Tracked {};

TEST_F(KelLocatorTest, ReplacedServiceCannotUnregisterItsSuccessor) {
  SingleContainer<Service> slot;
  Service a;
  Service b;
  std::vector<const Service*> heard;
  // Subscribing reports the current state at once: the slot is still empty, so the first entry
  // heard is nullptr.
  const engine::Subscription sub = slot.Observable().Subscribe(
      [&](const engine::Handle<Service>& s) { heard.push_back(s.Get()); });
  slot.Attach(a);
  slot.Attach(b);
  // a was replaced by b, so this detach must change nothing; clearing the slot here would drop a
  // live successor.
  slot.Detach(a);
  EXPECT_EQ(slot.Resolve(false).Get(), &b);
  slot.Detach(b);
  EXPECT_FALSE(slot.Resolve(true).Assigned());
  // The subscription, the two attaches and the last detach give one entry each; the stale detach
  // of a gives none.
  EXPECT_EQ(heard, (std::vector<const Service*>{nullptr, &a, &b, nullptr}));
}

TEST_F(KelLocatorTest, EmptySlotResolvesToNothingOrRaises) {
  const engine::World world;
  // True allows an empty slot and yields an unassigned handle; false turns the same state into a
  // std::logic_error naming the type.
  EXPECT_FALSE(KelLocator::Resolve<ServiceClock>(true).Assigned());
  try {
    static_cast<void>(KelLocator::Resolve<ServiceClock>(false));
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Service ServiceClock not registered");
  }
}

TEST_F(KelLocatorTest, ServiceRegistersAtCreationAndLeavesAtDestruction) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Clock");
  ServiceClock& clock = object.AddComponent<ServiceClock>();
  EXPECT_EQ(KelLocator::Resolve<ServiceClock>().Get(), &clock);
  world.DestroyImmediate(object);
  EXPECT_THROW(static_cast<void>(KelLocator::Resolve<ServiceClock>(false)), std::logic_error);
}

TEST_F(KelLocatorTest, DestroyedServiceThatNeverDetachedResolvesDead) {
  std::optional<engine::World> world;
  world.emplace();
  engine::GameObject& object = world->CreateObject("Clock");
  object.AddComponent<ServiceClock>().detachOnDestroy = false;
  world->DestroyImmediate(object);
  const engine::Handle<ServiceClock> afterDestroy = KelLocator::Resolve<ServiceClock>(false);
  // A dead entry differs from an empty one: the handle stays assigned, yet it compares equal to
  // nullptr and throws when dereferenced. Comparing with nullptr alone cannot tell the two apart.
  EXPECT_TRUE(afterDestroy.Assigned());
  EXPECT_FALSE(afterDestroy.Alive());
  EXPECT_TRUE(afterDestroy == nullptr);
  EXPECT_THROW(static_cast<void>(afterDestroy->Enabled()), engine::DeadHandleError);

  // The whole world ends with a live service in it; its slot goes with it, and a later
  // world starts empty.
  world->CreateObject("Clock2").AddComponent<ServiceClock>().detachOnDestroy = false;
  world.reset();
  world.emplace();
  EXPECT_FALSE(KelLocator::Resolve<ServiceClock>(true).Assigned());
  ServiceClock& next = world->CreateObject("Clock3").AddComponent<ServiceClock>();
  EXPECT_EQ(KelLocator::Resolve<ServiceClock>().Get(), &next);
}

TEST_F(KelLocatorTest, EachWorldHasItsOwnSlotsAndSets) {
  engine::World first;
  engine::World second;  // made last: current
  Service a;
  Service b;
  KelLocator::Single<Service>(first).Attach(a);
  KelLocator::Set<Service>(first).Add(a);
  KelLocator::Single<Service>().Attach(b);
  EXPECT_EQ(KelLocator::Resolve<Service>().Get(), &b);
  EXPECT_EQ(KelLocator::Set<Service>().Count(), 0);
  {
    // The scope makes first current until the block closes, after which second answers again.
    const engine::World::Scope scope(first);
    EXPECT_EQ(KelLocator::Resolve<Service>().Get(), &a);
    EXPECT_TRUE(KelLocator::Set<Service>().Contains(a));
  }
  EXPECT_EQ(KelLocator::Resolve<Service>().Get(), &b);

  // A component's steps reach its own world's slots, whichever world is current.
  ServiceClock& clock = first.CreateObject("Clock").AddComponent<ServiceClock>();
  EXPECT_FALSE(KelLocator::Resolve<ServiceClock>(true).Assigned());
  EXPECT_EQ(KelLocator::Single<ServiceClock>(first).Resolve(false).Get(), &clock);
  // second is still current here and OnDestroy names no world, so first has to be current while
  // its hooks run, or the detach would go to the wrong slot.
  first.DestroyImmediate(clock.Owner());
  EXPECT_FALSE(KelLocator::Single<ServiceClock>(first).Resolve(true).Assigned());
}

TEST_F(KelLocatorTest, KeysAreTheTypesCallersName) {
  const engine::World world;
  using locator_fixtures::Chair;
  using locator_fixtures::ISkinnable;
  using locator_fixtures::Lamp;
  Lamp lamp;
  Chair chair;
  KelLocator::Set<ISkinnable>().Add(engine::Handle<ISkinnable>(&lamp));
  KelLocator::Set<ISkinnable>().Add(engine::Handle<ISkinnable>(&chair));
  // Sets are keyed by the named type and not by the object's own: the lamp must be added again to
  // be in Set<Lamp>, and the chair, added only as ISkinnable, is absent from Set<Chair>.
  KelLocator::Set<Lamp>().Add(lamp);
  EXPECT_EQ(&KelLocator::Set<ISkinnable>(), &KelLocator::Storage<ISkinnable>::Set());
  EXPECT_EQ(KelLocator::Set<ISkinnable>().Count(), 2);
  EXPECT_TRUE(KelLocator::Set<ISkinnable>().Contains(engine::Handle<ISkinnable>(&lamp)));
  EXPECT_TRUE(KelLocator::Set<Lamp>().Contains(lamp));
  EXPECT_FALSE(KelLocator::Set<Chair>().Contains(chair));
}

TEST_F(KelLocatorTest, MarkerEntityIsAMemberWhileEnabled) {
  using locator_fixtures::WaitPoint;
  engine::World world;
  engine::GameObject& a = world.CreateObject("A");
  WaitPoint& pointA = a.AddComponent<WaitPoint>();
  engine::GameObject& b = world.CreateObject("B");
  WaitPoint& pointB = b.AddComponent<WaitPoint>();
  EXPECT_EQ(&WaitPoint::Set(), &KelLocator::Set<WaitPoint>());
  EXPECT_EQ(WaitPoint::Set().Count(), 2);

  pointA.SetEnabled(false);
  EXPECT_FALSE(WaitPoint::Set().Contains(pointA));
  // Deactivating the object also removes its marker, although the component's own enabled flag was
  // not touched.
  b.SetActive(false);
  EXPECT_EQ(WaitPoint::Set().Count(), 0);
  b.SetActive(true);
  pointA.SetEnabled(true);
  // Back in the order they came back.
  ASSERT_EQ(WaitPoint::Set().Count(), 2);
  // Rejoining appends at the end, so pointB, back first, now precedes pointA despite being created
  // second.
  EXPECT_EQ(WaitPoint::Set().List()[0].Get(), &pointB);
  EXPECT_EQ(WaitPoint::Set().List()[1].Get(), &pointA);

  world.DestroyImmediate(a);
  EXPECT_EQ(WaitPoint::Set().Count(), 1);
  EXPECT_TRUE(WaitPoint::Set().Contains(pointB));
}

}  // namespace
