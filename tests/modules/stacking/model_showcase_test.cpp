/*
 * Checks that a showcase sets the capacity of its batch and that the open count follows both
 * registry membership and node level. Two showcases share one world, each with its own node and
 * batch, so a change to one of them moves the static counts by one.
 */
#include "modules/stacking/model_showcase.h"

#include <gtest/gtest.h>

#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ProductionWorld;

TEST(ModelShowcaseTest, SizesItsShelfAndCountsAsOpenOnlyWhileEnabledAndBuilt) {
  ProductionWorld w;
  StackableDefinition& jam = w.Define("jam", 1.0f);
  progression::ProgressionNode& first = w.Node("shelf_a", 1);
  progression::ProgressionNode& second = w.Node("shelf_b", 0);
  ModelStackableBatch& shelfA = w.MakeBatch(&jam, 0);
  ModelStackableBatch& shelfB = w.MakeBatch(&jam, 0);
  // Node, batch and capacity are wired inside the build callback, and the capacities are expected
  // right after it, with no frame run.
  const auto make = [&](ModelStackableBatch& shelf, progression::ProgressionNode& node,
                        int capacity) -> engine::GameObject& {
    return w.Build("Showcase", engine::kVec3Zero, [&](engine::GameObject& o) {
      auto& showcase = o.AddComponent<ModelShowcase>();
      showcase.node = engine::Handle<progression::ProgressionNode>(&node);
      showcase.batch = engine::Handle<ModelStackableBatch>(&shelf);
      showcase.capacity = capacity;
    });
  };
  engine::GameObject& a = make(shelfA, first, 6);
  make(shelfB, second, 9);

  EXPECT_EQ(shelfA.Capacity.Value(), 6);
  EXPECT_EQ(shelfB.Capacity.Value(), 9);
  EXPECT_EQ(ModelShowcase::Set().Count(), 2);
  EXPECT_EQ(ModelShowcase::OpenCount(), 1) << "a showcase whose node is at level 0 is closed";

  second.SetLevel(1, false);
  EXPECT_EQ(ModelShowcase::OpenCount(), 2);

  // The first node stays at level 1, so the drop to 1 comes from deactivation alone.
  a.SetActive(false);
  EXPECT_EQ(ModelShowcase::Set().Count(), 1);
  EXPECT_EQ(ModelShowcase::OpenCount(), 1) << "a disabled showcase leaves the registry";
}

}  // namespace
}  // namespace modules::stacking
