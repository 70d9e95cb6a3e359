/*
 * Plays a whole carry loop in a simulated world: queued pointer events drive the joystick, the
 * character walks between two piles, and an interactor in front of each pile is bound to a push or
 * pop channel. The fixture builds the item prefab, the piles and a census of where items are,
 * while the test adds a producing machine and the player. Each frame the test picks a target from
 * the stack being full or empty, steers one frame toward it, then compares the census with the
 * live items in the world. Census dereferences source, counter and stack, so all three must be set
 * first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/objects/template.h"
#include "engine/physics/box_collider.h"
#include "modules/stacking/model_stackable_source.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stack_interactor.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "tests/modules/player/player_fixture.h"

namespace modules::player::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using stacking::ModelStack;
using stacking::ModelStackable;
using stacking::ModelStackableBatch;

// A person plays: with the finger on the joystick the character walks from a producing
// source to a counter and back, its stack taking goods from the one pile and giving them to
// the other in the stations' floor areas. At every frame every item is in exactly one
// holder, and no item is live outside the holders.
class CarryWalkScenarioTest : public ::testing::Test {
 protected:
  static constexpr Vec2 kPress{540.0f, 800.0f};
  // Arrival radius on the ground. At 4 units a second and 60 frames a second one step is about
  // 0.07 units, so the character cannot step over the circle in a single frame.
  static constexpr float kArrived = 0.25f;

  CarryWalkScenarioTest() {
    prefab = std::make_unique<engine::FunctionTemplate>("coffee", [](engine::World& world) {
      auto root = std::make_unique<engine::GameObject>(world, "coffee");
      root->AddComponent<ModelStackable>().height = 0.3f;
      return root;
    });
    coffee.SetName("coffee");
    coffee.prefab = engine::Handle<engine::Template>(prefab.get());
    coffee.weight = 1.0f;
  }

  template <class Configure>
  engine::GameObject& Build(const std::string& name, const Vec3& at, Configure configure,
                            engine::GameObject* parent = nullptr) {
    engine::GameObject& o = w.world->CreateObject(name, parent);
    // The object stays inactive while configure runs, so component fields are already set when it
    // is activated.
    o.SetActive(false);
    o.Tf().SetLocalPosition(at);
    configure(o);
    o.SetActive(true);
    return o;
  }
  ModelStackableBatch& Pile(const std::string& name, const Vec3& at, int capacity,
                            const std::string& channel) {
    ModelStackableBatch* pile = nullptr;
    engine::GameObject& o = Build(name, at, [&](engine::GameObject& g) {
      pile = &g.AddComponent<ModelStackableBatch>();
      pile->definition = engine::Handle<stacking::StackableDefinition>(&coffee);
    });
    pile->Capacity.SetValue(capacity);
    // The area is a child of the pile, two units along +z. The test walks to the same offset, so
    // the two must change together.
    Build(
        name + "Area", {0.0f, 0.0f, 2.0f},
        [&](engine::GameObject& g) {
          g.AddComponent<engine::BoxCollider>().size = {2.0f, 3.0f, 2.0f};
          g.AddComponent<stacking::StackInteractor>().property = channel;
        },
        &o);
    return *pile;
  }

  // One frame of the finger: toward `target`, lifted once there.
  bool Steer(const Vec3& target) {
    Vec3 to = target - w.Position();
    // Height is dropped so that a difference in y cannot keep the character from arriving.
    to.y = 0.0f;
    const bool there = glm::length(to) < kArrived;
    engine::Input& input = w.world->GetInput();
    if (there) {
      // The finger is lifted only if it is down, so waiting at the target queues no further
      // releases.
      if (w.joystick->Pressed()) input.QueuePointer({engine::PointerPhase::kUp, 0, kPress});
    } else {
      // A press is needed only for the first frame of a walk; later frames just move the finger
      // that is already down.
      if (!w.joystick->Pressed()) input.QueuePointer({engine::PointerPhase::kDown, 0, kPress});
      // Camera looking along +z: screen right is world +x, screen up world +z.
      const Vec2 stick = glm::normalize(Vec2(to.x, to.z)) * 80.0f;
      // This branch runs at a distance of 0.25 or more, so the normalized vector is defined. A
      // target 3 units along x and 4 along z gives a stick offset of (48, 64) pixels.
      input.QueuePointer({engine::PointerPhase::kMove, 0, kPress + stick});
    }
    // Events are queued before the frame that consumes them, so the returned flag describes the
    // position before this step.
    w.Frames(1);
    return there;
  }

  // Counts appearances per item over both piles, the stack and its incoming list. An item held
  // twice shows as 2, and a null pointer becomes a key of its own, which the test rejects.
  std::map<const ModelStackable*, int> Census() const {
    std::map<const ModelStackable*, int> places;
    const auto count = [&](const ModelStack::Items& items) {
      for (const auto& item : items) ++places[item.Get()];
    };
    count(source->Content());
    count(counter->Content());
    count(stack->Stack());
    count(stack->Incoming());
    return places;
  }
  int LiveItems() const {
    std::vector<ModelStackable*> all;
    for (engine::GameObject* root : w.world->Roots()) root->GetComponentsInChildren(all, false);
    return static_cast<int>(all.size());
  }

  PlayerWorld w;
  std::unique_ptr<engine::FunctionTemplate> prefab;
  stacking::StackableDefinition coffee;
  ModelStackableBatch* source = nullptr;
  ModelStackableBatch* counter = nullptr;
  ModelStack* stack = nullptr;
};

TEST_F(CarryWalkScenarioTest, EveryItemMadeEndsOnTheCounterOrInTheStack) {
  const Vec3 sourceAt{-4.0f, 0.0f, -2.0f};
  const Vec3 counterAt{4.0f, 0.0f, -2.0f};
  source = &Pile("Source", sourceAt, 4, "ChannelStackPop");
  // The stations are 8 units apart, about two seconds of walking, so the few round trips of 3
  // items that fit in 1500 frames stay well below a capacity of 40.
  counter = &Pile("Counter", counterAt, 40, "ChannelStackPush");
  Build("Machine", sourceAt, [&](engine::GameObject& g) {
    auto& machine = g.AddComponent<stacking::ModelStackableSource>();
    machine.batch = engine::Handle<ModelStackableBatch>(source);
    machine.channel.levels = {stacking::StackableSourceLevel{4, 0.25f}};
  });
  w.MakePlayer({0.0f, 0.0f, 0.0f}, [&](engine::GameObject& root) {
    Build(
        "Stack", Vec3(0.0f),
        [&](engine::GameObject& g) {
          // Made inside the player's configure step, so the stack is already a child of the
          // character when the character is activated. With items of weight 1, a capacity of 3
          // means three items.
          stack = &g.AddComponent<ModelStack>();
          stack->channelCapacity.levels = {3};
        },
        &root);
  });

  const Vec3 takeAt = sourceAt + Vec3(0.0f, 0.0f, 2.0f);
  const Vec3 giveAt = counterAt + Vec3(0.0f, 0.0f, 2.0f);
  bool carrying = false;
  int deliveries = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    // The target changes only at full or empty. With one or two items the character keeps to its
    // current station, and a delivery counts once the whole load is gone.
    if (!carrying && stack->Full()) {
      carrying = true;
    } else if (carrying && stack->Empty()) {
      carrying = false;
      ++deliveries;
    }
    Steer(carrying ? giveAt : takeAt);

    const auto places = Census();
    for (const auto& [item, seen] : places) {
      ASSERT_NE(item, nullptr) << "frame " << frame;
      ASSERT_EQ(seen, 1) << "frame " << frame << ": an item in two holders";
    }
    // Since no item was seen twice, the map's size is the number of held items; a larger live
    // count would mean an item outside the holders.
    ASSERT_EQ(static_cast<int>(places.size()), LiveItems()) << "frame " << frame;
    ASSERT_LE(stack->TotalWeight(), static_cast<float>(stack->Capacity())) << "frame " << frame;
  }
  EXPECT_GE(deliveries, 3) << "the character walked to and fro";
  // Let go of the joystick and let every flight land.
  w.world->GetInput().QueuePointer({engine::PointerPhase::kUp, 0, kPress});
  w.Frames(60);
  // Three deliveries of three items each make at least 9.
  EXPECT_GE(counter->Amount.Value(), 9);
  EXPECT_EQ(counter->Amount.Value() + source->Amount.Value() + stack->Count(), LiveItems());
}

}  // namespace
}  // namespace modules::player::testing
