/*
 * Loads station content from source folders through a venue and checks it from the data files up
 * to play. One test compares the errors reported for bad timings; the other walks a player between
 * stations found by name and reads the piles afterwards. Its steps build on each other, since
 * every stop leaves the stack and the piles in the state the next one expects. At the end the
 * items in the world are balanced against those waiting in the pool.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/world/world.h"
#include "modules/stacking/model_stackable_converter.h"
#include "modules/stacking/model_stackable_source.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "tests/modules/stacking/station_venue.h"

namespace modules::stacking {
namespace {

class ProductionVenue : public testing::StationVenue {
 public:
  explicit ProductionVenue(const std::string& folder) : StationVenue(folder) {}

  std::size_t Pooled(const char* asset) {
    const auto kind = library->FindAsset<StackableDefinition>(asset);
    return core::pooling::PrefabPool<ModelStackable>::Instance(kind->prefab).ReadyCount();
  }
  // Every item of the kind that exists, wherever it is.
  std::size_t Live(const char* asset) {
    const StackableDefinition* kind = library->FindAsset<StackableDefinition>(asset).Get();
    std::size_t count = 0;
    for (engine::GameObject* root : world->Roots()) {
      std::vector<ModelStackable*> items;
      // The true includes inactive objects, so items resting in the pool are counted too; the
      // balance at the end of the bean test needs them.
      root->GetComponentsInChildren<ModelStackable>(items, true);
      // Kinds are compared by address, so the library has to return the same definition object
      // that the items refer to.
      for (const ModelStackable* item : items) count += item->Definition().Get() == kind ? 1 : 0;
    }
    return count;
  }
};

TEST(ProductionContentTest, TimingsOfZeroOrLessAreReportedWhenTheContentIsLoaded) {
  ProductionVenue venue("sources/invalid");
  // The order of the errors is free, but the set is exact: one extra error fails the test as well.
  EXPECT_THAT(
      venue.ErrorLines(),
      ::testing::UnorderedElementsAre(
          "scenes/broken.json: objects/0/components/1/channel/levels/1/cooldown: must be "
          "greater than 0, got 0",
          "scenes/broken.json: objects/0/components/1/channel/levels/2/cooldown: required field "
          "of StackableSourceLevel is missing",
          "scenes/broken.json: objects/1/components/0/channel/levels/0/duration: must be greater "
          "than 0, got -1",
          "scenes/broken.json: objects/1/components/1/_conversionTime: must be greater than 0, "
          "got 0"));
}

// Beans from the grinder, carried to the press's hopper; the press's operator turns every
// two beans into an espresso. Every bean ends in a pile or back in its pool.
TEST(ProductionContentTest, BeansGoFromTheGrinderThroughThePressIntoCups) {
  ProductionVenue venue("sources/venue");
  ASSERT_THAT(venue.ErrorLines(), ::testing::IsEmpty());
  auto& grinder = venue.Get<ModelStackableBatch>("Grinder");
  auto& hopper = venue.Get<ModelStackableBatch>("Hopper");
  auto& cups = venue.Get<ModelStackableBatch>("Cups");
  auto& stack = venue.Get<ModelStack>("Player");
  auto& press = venue.Get<ModelStackableConverter>("Press");
  EXPECT_EQ(grinder.Amount.Value(), 2) << "a built grinder starts with its first beans";
  EXPECT_EQ(grinder.Capacity.Value(), 4);
  EXPECT_EQ(hopper.Capacity.Value(), 6);
  EXPECT_EQ(press.OperatorLevel(), 1);

  const engine::Vec3 grinderArea{-4.0f, 0.0f, 2.0f};
  const engine::Vec3 hopperArea{4.0f, 0.0f, 2.0f};
  for (int round = 0; round < 2; ++round) {
    venue.StandAt(grinderArea, 1.0f);
    // The grinder began with two beans, so the third was ground while the player stood here.
    EXPECT_EQ(stack.Count(), 3);
    venue.StandAt(hopperArea, 1.0f);
    EXPECT_EQ(stack.Count(), 0);
  }
  // Two rounds of three beans make six in all, and at two beans each that is three espressos. The
  // long stay lets the press finish them.
  venue.StandAt(hopperArea, 6.0f);

  EXPECT_EQ(cups.Amount.Value(), 3);
  EXPECT_EQ(hopper.Amount.Value(), 0);
  EXPECT_FALSE(press.IsLoaded.Value());
  EXPECT_EQ(grinder.Amount.Value(), 4) << "the grinder refilled and paused";
  // Six beans vanished into the press (their pool hands them out again to the grinder).
  EXPECT_EQ(venue.Live("assets/beans.json"),
            static_cast<std::size_t>(grinder.Amount.Value()) + venue.Pooled("assets/beans.json"));
  EXPECT_EQ(venue.Live("assets/espresso.json"), 3u);
}

}  // namespace
}  // namespace modules::stacking
