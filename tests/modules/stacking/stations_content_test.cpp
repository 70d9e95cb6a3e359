/*
 * Checks stations that are set up by content files, in two ways. The first test loads a folder
 * with bad values and compares the complete list of reported errors. The second carries goods
 * along a chain, from truck to kneader to baker, by standing the carrier at each station for a set
 * time. Its timings add up from one stop to the next, so changing one wait shifts everything after
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/model_delivery_car.h"
#include "modules/stacking/model_stackable_buyer.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/model_stackable_source.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "tests/modules/stacking/station_venue.h"

namespace modules::stacking {
namespace {

class StationsVenue : public testing::StationVenue {
 public:
  explicit StationsVenue(const std::string& folder) : StationVenue(folder) {}

  // Returns the library's own object, so kinds can be compared by pointer: two equal pointers mean
  // the same asset.
  const StackableDefinition* Kind(const char* asset) const {
    return library->FindAsset<StackableDefinition>(asset).Get();
  }
  // Null stands for an empty cell, which lets a test compare it with nullptr directly.
  const StackableDefinition* KindOn(const char* cell) {
    const ModelStackable* item = Get<MergerCell>(cell).Content();
    return item != nullptr ? item->Definition().Get() : nullptr;
  }
};

TEST(StationsContentTest, NegativeDurationsDistancesAndPricesAreReportedWhenTheContentIsLoaded) {
  StationsVenue venue("stations/invalid");
  // The match is exact but ignores order: a missing, extra or reworded message fails. The one bad
  // price accounts for two lines, one for the asset itself and one for the scene object whose
  // config refers to it.
  EXPECT_THAT(venue.ErrorLines(),
              ::testing::UnorderedElementsAre(
                  "scenes/broken.json: objects/0/components/0/workTime: must not be negative, "
                  "got -1",
                  "scenes/broken.json: objects/0/components/0/moveDuration: must not be "
                  "negative, got -0.5",
                  "scenes/broken.json: objects/0/components/0/initialDelaySpread: must not be "
                  "negative, got -2",
                  "scenes/broken.json: objects/1/components/0/timeout: must not be negative, "
                  "got -1",
                  "scenes/broken.json: objects/1/components/0/pickDistance: must not be "
                  "negative, got -0.1",
                  "assets/prices.json: formulas/0/price: must not be negative, got -3",
                  "scenes/broken.json: objects/2/components/0/config: asset "
                  "\"assets/prices.json\" has errors"));
}

// Flour comes by truck; two sacks knead into a dough on the kneader's cells, and the baker
// pays for the dough.
TEST(StationsContentTest, FlourComesByTruckIsKneadedAndTheDoughIsSold) {
  StationsVenue venue("stations/venue");
  // A clean load is required before the lookups by path below.
  ASSERT_THAT(venue.ErrorLines(), ::testing::IsEmpty());
  auto& kneader = venue.Get<ModelStackableMerger>("Kneader");
  auto& truck = venue.Get<ModelDeliveryCar>("Mill/Truck");
  auto& mill = venue.Get<ModelStackableSource>("Mill");
  auto& baker = venue.Get<ModelStackableBuyer>("Baker");
  auto& stack = venue.Get<ModelStack>("Player");
  EXPECT_EQ(kneader.Cells().size(), 2u);
  // Compares addresses, so the buyer must have found this very pile and not just an equal one.
  EXPECT_EQ(baker.Batch(), &venue.Get<looting::ModelLootableBatch>("Baker/Money"));
  EXPECT_TRUE(truck.Running());
  EXPECT_TRUE(mill.Muted);
  EXPECT_FLOAT_EQ(truck.moveDuration, 0.5f);

  // The truck opens 1.5 s after the start, for 1.5 s.
  venue.StandAt({-10.0f, 0.0f, 2.0f}, 1.0f);
  // Only 1 s has passed, half a second before the truck opens.
  EXPECT_EQ(stack.Count(), 0);
  // Two more seconds bring the clock to 3 s, which covers the whole opening from 1.5 s to 3 s.
  venue.StandAt({-10.0f, 0.0f, 2.0f}, 2.0f);
  ASSERT_EQ(stack.Count(), 2);

  // The first sack is laid on a cell; after the merger's 2 s the second kneads with it.
  venue.StandAt({0.0f, 0.0f, 2.5f}, 1.0f);
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(venue.KindOn("Kneader/Left"), venue.Kind("assets/flour.json"));
  // With the second before it, the carrier has now stood here for 3 s, enough for the first sack,
  // the 2 s wait and the second sack.
  venue.StandAt({0.0f, 0.0f, 2.5f}, 2.0f);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(venue.KindOn("Kneader/Left"), venue.Kind("assets/dough.json"));
  // Two sacks went in and one dough came out, so the other cell ends up empty.
  EXPECT_EQ(venue.KindOn("Kneader/Right"), nullptr);

  // A spot nearer the left cell, where the carrier picks up the dough and so clears the cell.
  venue.StandAt({-2.0f, 0.0f, 0.5f}, 1.0f);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(venue.KindOn("Kneader/Left"), nullptr);
  venue.StandAt({10.0f, 0.0f, 2.0f}, 1.0f);
  EXPECT_EQ(stack.Count(), 0);
  // The dough has left the stack and its payment has reached the pile within the same second.
  EXPECT_EQ(baker.Batch()->Amount.Value(), 7);
}

}  // namespace
}  // namespace modules::stacking
