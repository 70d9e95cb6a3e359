/*
 * Plays one coffee run through a venue loaded from content: pick up at the machine, pass the door,
 * empty into the bin. WalkTo moves the character a little each frame and lets the world react, and
 * the test reads the machine, the stack and the pool after each leg. The legs depend on each
 * other, since each starts from the place and the load the last one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/pooling/prefab_pool.h"
#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "modules/boosters/boosters_types.h"
#include "modules/progression/progression_types.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "modules/stacking/stacking_types.h"
#include "tests/modules/fixture_venue.h"

namespace modules::stacking {
namespace {

// The content fixture: a coffee machine's pile filled from its node, a bin that takes
// coffee, the character's stack and a door on the way that hides it.
class StackingVenue : public modules::testing::VenuePrefs, public modules::testing::FixtureVenue {
 public:
  StackingVenue()
      : FixtureVenue(prefs, "stacking", [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          RegisterTypes(types);
        }) {}

  // Walks the character towards `target` for `frames` frames.
  void WalkTo(const engine::Vec3& target, int frames) {
    engine::Transform& player = world->Find("Player")->Tf();
    for (int i = 0; i < frames; ++i) {
      // A step is at most 0.1 units, and MoveTowards stops at the target, so leftover frames are
      // spent standing there. The 4 units to the door take 40 of the 60 frames.
      player.SetPosition(engine::MoveTowards(player.Position(), target, 6.0f / 60.0f));
      world->Frame(1.0f / 60.0f);
    }
  }
};

TEST(StackingVenueTest, CoffeeGoesFromTheMachineThroughTheDoorIntoTheBin) {
  StackingVenue venue;
  // Checked first because the lookups below need loaded content. The error text is evaluated only
  // when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(venue.library->Ok())
      << venue.library->Errors().front().file << ": " << venue.library->Errors().front().path
      << ": " << venue.library->Errors().front().problem;
  auto& machine = venue.Get<ModelStackableBatch>("Machine");
  auto& stack = venue.Get<ModelStack>("Player");
  const StackableDefinition& coffee =
      *venue.library->FindAsset<StackableDefinition>("assets/coffee.json").Get();
  EXPECT_EQ(machine.Capacity.Value(), 5);
  EXPECT_EQ(stack.Capacity(), 3);

  venue.WalkTo({-4.0f, 0.0f, 2.0f}, 60);
  EXPECT_EQ(stack.Count(), 3) << "a full stack takes no more";
  // Three of the five coffees are now on the character.
  EXPECT_EQ(machine.Label.Value(), "2/5");
  // Coffee on the carrier's anchor, above the character.
  EXPECT_NEAR(stack.Stack()[0]->Tf().Position().y, 1.0f, 1e-3f);

  venue.WalkTo({0.0f, 0.0f, 2.0f}, 60);
  EXPECT_TRUE(stack.Hidden());
  EXPECT_FALSE(stack.Peek()->Visible.Value());

  venue.WalkTo({4.0f, 0.0f, 2.0f}, 90);
  EXPECT_FALSE(stack.Hidden());
  EXPECT_EQ(stack.Count(), 0);
  // The three binned coffees are back in the pool, while the two left on the machine are not
  // counted.
  EXPECT_EQ(core::pooling::PrefabPool<ModelStackable>::Instance(coffee.prefab).ReadyCount(), 3u);
  EXPECT_EQ(machine.Amount.Value(), 2);
}

}  // namespace
}  // namespace modules::stacking
