/*
 * Tests the inventory service as the layer that joins stored balances to analytics. Receiving and
 * paying change the balance first and then send one record per entry, carrying the amount, the
 * reason and the resulting balance. A refused payment changes nothing and stays silent. The
 * looting fixture supplies the world, the money and a provider that keeps the records for
 * inspection.
 */
#include "modules/looting/loot/service_inventory.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

using core::analytics::LootTransactionReason;
using core::analytics::LootTransactionType;

class ServiceInventoryTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  std::unique_ptr<LootableDefinition> gems = w.MakeLootable("gems", "gem");
  LootEntry Money(int amount) {
    return {engine::Handle<LootableDefinition>(w.money.get()), amount};
  }
  LootEntry Gems(int amount) { return {engine::Handle<LootableDefinition>(gems.get()), amount}; }
};

TEST_F(ServiceInventoryTest, RegistersWhileItLives) {
  EXPECT_EQ(ServiceInventory::Container().Resolve(true).Get(), w.inventory);
  w.world->DestroyImmediate(w.inventory->Owner());
  // The container must not keep pointing at a destroyed service; resolving then gives an
  // unassigned handle.
  EXPECT_FALSE(ServiceInventory::Container().Resolve(true).Assigned());
}

TEST_F(ServiceInventoryTest, ReceiveReportsOneGetWithTheNewBalance) {
  // Written after the inventory exists but before its first use of money, so it still counts: 10 +
  // 5 = 15.
  w.prefs().SetInt("__inventory_money", 10);
  w.inventory->Receive(*w.money, 5, LootTransactionReason::Progression);
  const auto loot = w.provider->Loot();
  ASSERT_EQ(loot.size(), 1u);
  EXPECT_EQ(loot[0]->Type(), LootTransactionType::Get);
  EXPECT_EQ(loot[0]->Definition().Get(), w.money.get());
  EXPECT_EQ(loot[0]->Amount(), 5);
  EXPECT_EQ(loot[0]->ResultBalance(), 15);
  EXPECT_EQ(loot[0]->Reason(), LootTransactionReason::Progression);
  EXPECT_FALSE(loot[0]->ReasonReference().has_value());
  EXPECT_EQ(loot[0]->SourceType(), "sourceType");
  EXPECT_EQ(loot[0]->SourceId(), "sourceId");
  EXPECT_EQ(w.prefs().GetInt("__inventory_money", 0), 15);
}

TEST_F(ServiceInventoryTest, ReceiveCarriesTheAdvertImpression) {
  // The last argument is optional and travels unchanged into the record; the test above covers the
  // case without it.
  w.inventory->Receive(*w.money, 3, LootTransactionReason::Rewarded, "imp-7");
  ASSERT_EQ(w.provider->Loot().size(), 1u);
  EXPECT_EQ(w.provider->Loot()[0]->ReasonReference(), std::optional<std::string>("imp-7"));
}

TEST_F(ServiceInventoryTest, TryPayReportsEachEntryWithTheBalanceAfterTheWholePayment) {
  w.inventory->Receive(*w.money, 20, LootTransactionReason::Other);
  w.inventory->Receive(*gems, 4, LootTransactionReason::Other);
  // Drops the two receipts from the setup, so the indices below count payments alone.
  w.provider->records.clear();
  const std::vector<LootEntry> cost{Money(5), Gems(1), Money(3)};
  ASSERT_TRUE(w.inventory->TryPay(cost));
  const auto loot = w.provider->Loot();
  ASSERT_EQ(loot.size(), 3u);
  EXPECT_EQ(loot[0]->Type(), LootTransactionType::Spend);
  EXPECT_EQ(loot[0]->Amount(), 5);
  // 20 - 5 - 3 = 12. Both money entries report this final figure; the first does not report an
  // intermediate 15.
  EXPECT_EQ(loot[0]->ResultBalance(), 12);
  EXPECT_EQ(loot[1]->Definition().Get(), gems.get());
  EXPECT_EQ(loot[1]->ResultBalance(), 3);
  EXPECT_EQ(loot[2]->Amount(), 3);
  EXPECT_EQ(loot[2]->ResultBalance(), 12);
  EXPECT_EQ(loot[2]->Reason(), LootTransactionReason::Other);
}

TEST_F(ServiceInventoryTest, AFailedOrEmptyPaymentSendsNothing) {
  w.inventory->Receive(*w.money, 4, LootTransactionReason::Other);
  w.provider->records.clear();
  // Each 3 alone is covered by the 4, but together they need 6, so the payment is refused as a
  // whole.
  const std::vector<LootEntry> tooMuch{Money(3), Money(3)};
  EXPECT_FALSE(w.inventory->TryPay(tooMuch));
  // An empty cost counts as paid, yet there is no entry to report.
  EXPECT_TRUE(w.inventory->TryPay({}));
  EXPECT_TRUE(w.provider->records.empty());
  EXPECT_EQ(w.Balance(), 4);
}

}  // namespace
}  // namespace modules::looting
