/*
 * Checks a buyer that takes listed items from a stack standing at it and pays for them into a
 * money pile. The fixture builds the buyer with its interaction area and a carrier that starts out
 * of reach, and a test begins trading by moving the carrier to kAtBuyer. Prices come from the
 * shared config, and both the pile amount and the pool counts show what was sold.
 */
#include "modules/stacking/model_stackable_buyer.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/looting/batches/model_lootable_batch.h"
#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ProductionWorld;

class BuyerTest : public ::testing::Test {
 protected:
  static inline const engine::Vec3 kAway{0.0f, 0.0f, 30.0f};
  static inline const engine::Vec3 kAtBuyer{0.0f, 0.0f, 2.0f};

  BuyFormula Price(StackableDefinition& kind, int price) {
    return BuyFormula{engine::Handle<StackableDefinition>(&kind), price};
  }

  // The buyer holds a handle to the fixture's config, so a second call in one test would also
  // change the first buyer's formulas. Without a pile, the pile member stays null.
  ModelStackableBuyer& MakeBuyer(std::vector<BuyFormula> formulas, bool withPile) {
    config.formulas = std::move(formulas);
    ModelStackableBuyer* buyer = nullptr;
    engine::GameObject& object = w.Build("Buyer", engine::kVec3Zero, [&](engine::GameObject& o) {
      buyer = &o.AddComponent<ModelStackableBuyer>();
      buyer->config = engine::Handle<BuyerConfiguration>(&config);
    });
    buyer->appendSource = engine::Handle<engine::GameObject>(&w.Build(
        "Hatch", {0.0f, 1.0f, 0.0f}, [](auto&) {}, &object));
    if (withPile) {
      w.Build(
          "Money", {1.5f, 0.0f, 0.0f},
          [&](engine::GameObject& o) { pile = &o.AddComponent<looting::ModelLootableBatch>(); },
          &object);
    }
    w.MakeInteractor(object, "ChannelStack", kAtBuyer, {2.0f, 3.0f, 2.0f});
    return *buyer;
  }

  // Items are given bottom first. Settling while still at kAway means that the stack is complete
  // before the buyer can reach it.
  ModelStack& Carrier(const std::vector<StackableDefinition*>& items) {
    ModelStack& stack = w.MakeStack(10, kAway);
    for (StackableDefinition* kind : items) stack.Append(w.Item(*kind, kAway));
    w.Settle();
    return stack;
  }

  ProductionWorld w;
  StackableDefinition& coffee = w.Define("coffee", 1.0f);
  StackableDefinition& tea = w.Define("tea", 1.0f);
  StackableDefinition& cake = w.Define("cake", 1.0f);
  BuyerConfiguration config;
  looting::ModelLootableBatch* pile = nullptr;
};

TEST_F(BuyerTest, BuysTheLowestListedItemFirstAtTheFirstPriceListedForItsKind) {
  // Coffee is listed twice on purpose: the later price of 9 must never be paid.
  ModelStackableBuyer& buyer = MakeBuyer({Price(coffee, 5), Price(tea, 3), Price(coffee, 9)}, true);
  EXPECT_EQ(buyer.Batch(), pile);
  ModelStack& stack = Carrier({&cake, &tea, &coffee, &coffee});
  std::vector<int> paidBefore;
  // Reads the pile as each item leaves the stack, before that item is paid for. Tea at 3 and two
  // coffees at 5 therefore record 0, 3 and 8, and the last payment brings the pile to 13.
  const engine::Subscription given =
      stack.OnExtract.Subscribe([&] { paidBefore.push_back(pile->Amount.Value()); });

  stack.Tf().SetPosition(kAtBuyer);
  w.Seconds(1.0f);
  EXPECT_EQ(paidBefore, (std::vector<int>{0, 3, 8})) << "tea, then coffee, then coffee";
  EXPECT_EQ(pile->Amount.Value(), 13);
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Peek()->Definition().Get(), &cake) << "nothing buys cake";
  w.Settle();
  EXPECT_EQ(w.LiveItems(coffee), w.PoolReady(coffee)) << "bought items go back to their pool";
  EXPECT_EQ(w.LiveItems(tea), w.PoolReady(tea));
}

TEST_F(BuyerTest, ABuyerWithoutAMoneyPileTakesNothingAndOnlyAnEnabledOneIsListed) {
  ModelStackableBuyer& buyer = MakeBuyer({Price(coffee, 5)}, false);
  ModelStack& stack = Carrier({&coffee});
  stack.Tf().SetPosition(kAtBuyer);
  w.Seconds(1.0f);
  EXPECT_EQ(stack.Count(), 1);

  const engine::Handle<ModelStackableBuyer> listed(&buyer);
  EXPECT_TRUE(ModelStackableBuyer::Set().Contains(listed));
  // Disabling the component is enough to unlist it; its object stays active.
  buyer.SetEnabled(false);
  EXPECT_FALSE(ModelStackableBuyer::Set().Contains(listed));
}

}  // namespace
}  // namespace modules::stacking
