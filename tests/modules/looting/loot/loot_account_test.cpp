/*
 * Exercises the account that keeps loot balances in preferences, one integer per lootable, under
 * the account id followed directly by the lootable's guid. A balance is read from the store on
 * first use, cached, and written back on each change. Payments are all or nothing over the whole
 * cost, and the arithmetic is tested at the edges of int. Both the returned amounts and the raw
 * stored values are checked, since a later run sees just the latter.
 */
#include "modules/looting/loot/loot_account.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {
namespace {

// The guid matters here, as it forms the end of the storage key: "m1" in the "__inventory_"
// account is stored as "__inventory_m1".
std::unique_ptr<LootableDefinition> Lootable(const char* guid) {
  auto lootable = std::make_unique<LootableDefinition>();
  lootable->SetGuid(guid);
  lootable->SetName(guid);
  return lootable;
}

class LootAccountTest : public ::testing::Test {
 protected:
  engine::MemoryPrefs prefs;
  std::unique_ptr<LootableDefinition> money = Lootable("m1");
  std::unique_ptr<LootableDefinition> gems = Lootable("g1");
  // Declared after prefs, which it is constructed with and writes to.
  LootAccount account{"__inventory_", prefs};

  LootEntry Money(int amount) { return {engine::Handle<LootableDefinition>(money.get()), amount}; }
  LootEntry Gems(int amount) { return {engine::Handle<LootableDefinition>(gems.get()), amount}; }
};

TEST_F(LootAccountTest, BalanceLoadsTheStoredValueAndWritesEveryChange) {
  // Set after the account was built and still picked up, because loading waits for the first
  // GetBalance. From there 40 + 2 = 42, and 42 - 12 = 30.
  prefs.SetInt("__inventory_m1", 40);
  auto& balance = account.GetBalance(*money);
  EXPECT_EQ(balance.Value(), 40);
  account.Receive(*money, 2);
  EXPECT_EQ(prefs.GetInt("__inventory_m1", -1), 42);
  account.Pay(Money(12));
  EXPECT_EQ(prefs.GetInt("__inventory_m1", -1), 30);
  // Asking again gives the same object, so callers can hold on to the reference or subscribe to
  // it.
  EXPECT_EQ(&account.GetBalance(*money), &balance);
}

TEST_F(LootAccountTest, ANegativeStoredBalanceLoadsAsZeroAndIsKeptAsDamaged) {
  // The smallest int is included because it has no positive counterpart, so code that negates it
  // would overflow.
  for (const int stored : {-20, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    engine::MemoryPrefs save;
    save.SetInt("__inventory_m1", stored);
    LootAccount fresh{"__inventory_", save};
    // Capturing has to start before the load, which is what logs the warning.
    engine::LogCapture log;
    EXPECT_EQ(fresh.GetBalance(*money).Value(), 0);
    EXPECT_EQ(save.GetInt("__inventory_m1", -1), 0);
    // The bad value is moved to a key of its own before zero takes its place, so it can still be
    // inspected.
    EXPECT_EQ(save.GetInt("__inventory_m1.damaged", -1), stored);
    EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kWarning,
                                    "Stored preference \"__inventory_m1\" is " +
                                        std::to_string(stored) + ", outside 0 to "),
              1);
  }
}

// One row: the starting balances, a cost, whether it is payable, and the balances expected after
// the attempt.
struct PayCase {
  const char* name;
  int money;
  int gems;
  std::vector<std::pair<char, int>> cost;  // 'm' money, 'g' gems
  bool pays;
  int moneyAfter;
  int gemsAfter;
};

class LootAccountPayTest : public LootAccountTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(LootAccountPayTest, PaysOnlyAWholeCostItCanCover) {
  const PayCase& c = GetParam();
  account.Receive(*money, c.money);
  account.Receive(*gems, c.gems);
  std::vector<LootEntry> cost;
  for (const auto& [kind, amount] : c.cost)
    cost.push_back(kind == 'm' ? Money(amount) : Gems(amount));
  // CanPay comes first because TryPay spends; in the reverse order the "Exact" row would find its
  // 10 already gone.
  EXPECT_EQ(account.CanPay(cost), c.pays);
  EXPECT_EQ(account.TryPay(cost), c.pays);
  EXPECT_EQ(account.GetAmount(*money), c.moneyAfter);
  EXPECT_EQ(account.GetAmount(*gems), c.gemsAfter);
}

// "SecondEntryShort" guards against partial payment: the 10 money would be covered, but 1 gem is
// short of 2, so the money stays as well. "SameCurrencyTwiceOverdraws" needs 6 + 6 = 12 from 10,
// though each entry alone would pass. An empty cost succeeds and takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Costs, LootAccountPayTest,
    ::testing::Values(PayCase{"Empty", 5, 5, {}, true, 5, 5},
                      PayCase{"Exact", 10, 0, {{'m', 10}}, true, 0, 0},
                      PayCase{"Short", 9, 0, {{'m', 10}}, false, 9, 0},
                      PayCase{"SecondEntryShort", 10, 1, {{'m', 10}, {'g', 2}}, false, 10, 1},
                      PayCase{"TwoCurrencies", 10, 3, {{'m', 4}, {'g', 3}}, true, 6, 0},
                      // Two entries of one currency come from one balance.
                      PayCase{
                          "SameCurrencyTwiceOverdraws", 10, 0, {{'m', 6}, {'m', 6}}, false, 10, 0},
                      PayCase{"SameCurrencyTwiceCovered", 12, 0, {{'m', 6}, {'m', 6}}, true, 0, 0},
                      PayCase{"FreeEntry", 0, 0, {{'m', 0}}, true, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LootAccountTest, TotalsOfHugeEntriesDoNotWrapIntoAPayableCost) {
  account.Receive(*money, 100);
  const int big = std::numeric_limits<int>::max();
  // The sum is 2 * 2147483647 + 2 = 4294967296, which is exactly 2 to the power 32. A 32-bit total
  // would wrap to 0 and look free.
  const std::vector<LootEntry> cost{Money(big), Money(big), Money(2)};
  EXPECT_FALSE(account.TryPay(cost));
  EXPECT_EQ(account.GetAmount(*money), 100);
}

TEST_F(LootAccountTest, ReceiveSaturatesAtTheLargestInteger) {
  account.Receive(*money, std::numeric_limits<int>::max() - 5);
  // Only 5 more would fit, so the other 95 are dropped instead of the balance turning negative.
  account.Receive(*money, 100);
  EXPECT_EQ(account.GetAmount(*money), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetInt("__inventory_m1", 0), std::numeric_limits<int>::max());
}

TEST_F(LootAccountTest, AnEntryWithoutLootableIsNeverPayableAndNeverCredited) {
  const std::vector<LootEntry> cost{LootEntry(nullptr, 5)};
  EXPECT_FALSE(account.CanPay(cost));
  EXPECT_FALSE(account.TryPay(cost));
  // An empty cache shows that no balance was even created for the missing lootable.
  account.Receive(cost);
  EXPECT_TRUE(account.Cache().empty());
}

TEST(LootAccountRestartTest, ClearResetsOnlyTheBalancesReadInThisRun) {
  engine::MemoryPrefs prefs;
  prefs.SetInt("__inventory_m1", 70);
  prefs.SetInt("__inventory_g1", 3);
  auto money = Lootable("m1");
  LootAccount account("__inventory_", prefs);
  // Reading money brings it into the account's cache. Gems are never read here, so Clear does not
  // touch their stored 3.
  EXPECT_EQ(account.GetAmount(*money), 70);
  account.Clear();
  EXPECT_EQ(prefs.GetInt("__inventory_m1", -1), 0);
  EXPECT_EQ(prefs.GetInt("__inventory_g1", -1), 3);
}

TEST(LootAccountKeysTest, OtherAccountsStoreUnderTheirOwnId) {
  engine::MemoryPrefs prefs;
  auto money = Lootable("m1");
  // No separator is added between id and guid: "upgrade_n7" and "m1" give "upgrade_n7m1".
  LootAccount pad("upgrade_n7", prefs);
  pad.Receive(*money, 9);
  EXPECT_EQ(prefs.GetInt("upgrade_n7m1", 0), 9);
  EXPECT_FALSE(prefs.HasKey("__inventory_m1"));
}

}  // namespace
}  // namespace modules::looting
