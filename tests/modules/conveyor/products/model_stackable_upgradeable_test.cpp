/*
 * Checks how a product's four bake stages take in progress, and how that progress turns into a
 * cost, a price text and bindable data. The fixture gives each test a fresh product in a world of
 * its own, with stage prices of 10, 20, 30 and 40. The tests push progress in through Process and
 * read it back through UpgradeDone, Cost, CalculateSum or the stage observables.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/world/world.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"

namespace modules::conveyor {
namespace {

// Matches none of Bake1 to Bake4; the cast lets a test hand the product a stage it does not have.
constexpr StackableUpgradeType kNoStage = static_cast<StackableUpgradeType>(7);

class ModelStackableUpgradeableTest : public ::testing::Test {
 protected:
  ModelStackableUpgradeableTest()
      : product(world.CreateObject("Product").AddComponent<ModelStackableUpgradeable>()) {
    product.cost1 = 10;
    product.cost2 = 20;
    product.cost3 = 30;
    product.cost4 = 40;
  }

  // Must stay ahead of product: members are initialised in declaration order, and product's
  // initialiser creates its object in this world.
  engine::World world;
  ModelStackableUpgradeable& product;
};

TEST_F(ModelStackableUpgradeableTest, ProcessFillsOneStageWithinZeroAndOne) {
  EXPECT_TRUE(product.Process(StackableUpgradeType::Bake2, 0.4f));
  EXPECT_FLOAT_EQ(product.UpgradeBake2.Value(), 0.4f);
  EXPECT_FALSE(product.UpgradeDone(StackableUpgradeType::Bake2));
  // 0.4 + 0.7 would be 1.1, so the stage is held at 1. The result says whether the stage still has
  // room, not whether the step was taken.
  EXPECT_FALSE(product.Process(StackableUpgradeType::Bake2, 0.7f)) << "full: no longer below 1";
  EXPECT_FLOAT_EQ(product.UpgradeBake2.Value(), 1.0f);
  EXPECT_TRUE(product.UpgradeDone(StackableUpgradeType::Bake2));
  EXPECT_FLOAT_EQ(product.UpgradeBake1.Value(), 0.0f) << "other stages untouched";

  // A negative step stops at 0 and leaves no debt for later steps.
  EXPECT_TRUE(product.Process(StackableUpgradeType::Bake3, -2.0f));
  EXPECT_FLOAT_EQ(product.UpgradeBake3.Value(), 0.0f);
}

TEST_F(ModelStackableUpgradeableTest, AValueOutsideTheStagesIsDoneAndChangesNothing) {
  EXPECT_TRUE(product.UpgradeDone(kNoStage));
  // Here Process and UpgradeDone both return true, so one cannot be read as the opposite of the
  // other.
  EXPECT_TRUE(product.Process(kNoStage, 1.0f));
  EXPECT_EQ(product.Cost(), 0);
  const std::vector<StackableUpgradeType> stages{kNoStage, StackableUpgradeType::Bake1};
  EXPECT_EQ(product.CalculateSum(stages), "10");
}

TEST_F(ModelStackableUpgradeableTest, CostIsTheWeightedSumOfTheStagesRoundedDown) {
  struct Case {
    std::array<float, 4> stages;
    int cost;
  };
  // Half of 10 plus half of 20 is 15; a quarter of 10 is 2.5 and rounds down to 2.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f, 0.0f}, 0},  {{1.0f, 0.0f, 0.0f, 0.0f}, 10},
      {{0.5f, 0.5f, 0.0f, 0.0f}, 15}, {{0.25f, 0.0f, 0.0f, 0.0f}, 2},
      {{0.0f, 0.0f, 1.0f, 0.5f}, 50}, {{1.0f, 1.0f, 1.0f, 1.0f}, 100},
  };
  for (const Case& c : cases) {
    // Process adds to what is there, so without this the progress of one case would leak into the
    // next.
    product.Clear();
    product.Process(StackableUpgradeType::Bake1, c.stages[0]);
    product.Process(StackableUpgradeType::Bake2, c.stages[1]);
    product.Process(StackableUpgradeType::Bake3, c.stages[2]);
    product.Process(StackableUpgradeType::Bake4, c.stages[3]);
    EXPECT_EQ(product.Cost(), c.cost)
        << c.stages[0] << " " << c.stages[1] << " " << c.stages[2] << " " << c.stages[3];
  }
}

TEST_F(ModelStackableUpgradeableTest, ClearEmptiesEveryStage) {
  for (const auto type : {StackableUpgradeType::Bake1, StackableUpgradeType::Bake2,
                          StackableUpgradeType::Bake3, StackableUpgradeType::Bake4}) {
    product.Process(type, 1.0f);
  }
  ASSERT_EQ(product.Cost(), 100);
  product.Clear();
  EXPECT_EQ(product.Cost(), 0);
  EXPECT_FALSE(product.UpgradeDone(StackableUpgradeType::Bake4));
}

TEST_F(ModelStackableUpgradeableTest, CalculateSumAddsTheFullPricesOfTheListedStages) {
  EXPECT_EQ(product.CalculateSum({}), "0");
  const std::vector<StackableUpgradeType> oneAndThree{StackableUpgradeType::Bake1,
                                                      StackableUpgradeType::Bake3};
  EXPECT_EQ(product.CalculateSum(oneAndThree), "40");
  // The stages' progress plays no part.
  product.Process(StackableUpgradeType::Bake1, 0.5f);
  EXPECT_EQ(product.CalculateSum(oneAndThree), "40");
}

TEST_F(ModelStackableUpgradeableTest, PublishesItsStagesToBindings) {
  product.Process(StackableUpgradeType::Bake4, 0.75f);
  core::mvvm::ObservableData<float>* bake4 = product.GetData<float>("UpgradeBake4");
  // Stops the test here if the lookup by name fails, before the pointer is used.
  ASSERT_NE(bake4, nullptr);
  EXPECT_FLOAT_EQ(bake4->Value(), 0.75f);
  EXPECT_NE(product.GetData<bool>("Visible"), nullptr) << "the item's own properties stay";
}

}  // namespace
}  // namespace modules::conveyor
