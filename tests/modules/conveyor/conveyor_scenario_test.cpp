#include <gtest/gtest.h>

#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/ui/text_label.h"
#include "modules/boosters/boosters_types.h"
#include "modules/conveyor/conveyor_types.h"
#include "modules/conveyor/model_conveyor.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/looting/looting_types.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_types.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "modules/stacking/stacking_types.h"
#include "tests/modules/fixture_venue.h"

namespace modules::conveyor {
namespace {

// The bakery fixture: a box of dough fills the input pile from its node, the conveyor
// (built) carries each piece along a 6-unit belt under an oven (built, Bake1 worth 10)
// and a topping station (not yet built, Bake2 worth 20) into the result pile.
struct BakeryPrefs {
  BakeryPrefs() {
    prefs.SetInt("node_conveyor-guid", 1);
    prefs.SetInt("node_oven-guid", 1);
  }
  engine::MemoryPrefs prefs;
};

class Bakery : public BakeryPrefs, public modules::testing::FixtureVenue {
 public:
  Bakery()
      : FixtureVenue(prefs, "conveyor", [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          looting::RegisterTypes(types);
          stacking::RegisterTypes(types);
          RegisterTypes(types);
        }) {}

  progression::ProgressionNode& Node(const char* file) {
    return *library->FindAsset<progression::ProgressionNode>(file).Get();
  }
  std::size_t PoolReady(const char* file) {
    const auto* definition = library->FindAsset<stacking::StackableDefinition>(file).Get();
    return core::pooling::PrefabPool<stacking::ModelStackable>::Instance(definition->prefab)
        .ReadyCount();
  }
  static std::vector<int> Costs(const stacking::ModelStackableBatch& pile) {
    std::vector<int> costs;
    for (const auto& item : pile.Content()) {
      const auto* product = dynamic_cast<const ModelStackableUpgradeable*>(item.Get());
      costs.push_back(product != nullptr ? product->Cost() : -1);
    }
    return costs;
  }
};

TEST(ConveyorScenarioTest, AConveyorTurnsRawGoodsIntoProductsWithTheirCost) {
  Bakery venue;
  ASSERT_TRUE(venue.library->Ok())
      << venue.library->Errors().front().file << ": " << venue.library->Errors().front().path
      << ": " << venue.library->Errors().front().problem;
  auto& input = venue.Get<stacking::ModelStackableBatch>("Input");
  auto& result = venue.Get<stacking::ModelStackableBatch>("Result");
  auto& conveyor = venue.Get<ModelConveyor>("Conveyor");
  auto& label = venue.Get<engine::TextLabel>("Label");
  EXPECT_EQ(result.Capacity.Value(), 6);

  // Every piece of dough is in the input pile, on the belt as a product, or in the result.
  int made = 4;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      venue.world->Frame(1.0f / 60.0f);
      const int found = input.Amount.Value() + static_cast<int>(conveyor.Entries().size()) +
                        result.Amount.Value();
      ASSERT_EQ(found, made) << "frame " << venue.world->Time().frameCount;
    }
  };
  frames(1);
  EXPECT_EQ(label.Text(), "10 <sprite name=coin>") << "the oven is built, the topping not";
  frames(60 * 9);
  EXPECT_EQ(input.Amount.Value(), 0);
  EXPECT_TRUE(conveyor.Entries().empty());
  EXPECT_EQ(Bakery::Costs(result), (std::vector<int>{10, 10, 10, 10}));
  EXPECT_EQ(venue.PoolReady("assets/dough.json"), 4u) << "each raw piece went back to its pool";

  // The topping station is bought and the dough box grows by two.
  venue.Node("assets/topping.json").SetLevel(1, false);
  venue.Node("assets/dough_box.json").SetLevel(1, false);
  made = 6;
  frames(60 * 6);
  EXPECT_EQ(label.Text(), "30 <sprite name=coin>");
  EXPECT_EQ(Bakery::Costs(result), (std::vector<int>{10, 10, 10, 10, 30, 30}));
  EXPECT_EQ(input.Amount.Value(), 0);
  EXPECT_FALSE(conveyor.IsWorking.Value());
}

}  // namespace
}  // namespace modules::conveyor
