#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/memory_prefs.h"
#include "modules/looting/loot/model_lootable.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

// A till pays into a pile every half second; the character walks in and out of it. At
// every frame each coin paid is in the pile, waiting in a credit, or in the balance.
TEST(LootingScenarioTest, EveryCoinPaidEndsInTheBalanceAcrossARestart) {
  engine::MemoryPrefs prefs;
  long long paid = 0;
  {
    testing::LootingWorld w(&prefs);
    engine::GameObject& till = w.world->CreateObject("Till");
    till.Tf().SetPosition({0.0f, 0.0f, -3.0f});
    ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
    auto looter = w.MakeLooter({6.0f, 0.0f, 0.0f});
    int sweeps = 0;
    auto counting = pile.OnLoot.Subscribe([&] { ++sweeps; });

    for (int frame = 0; frame < 600; ++frame) {
      if (frame % 30 == 0) {
        const int bill = 3 + frame % 7;
        pile.Append(till.Tf(), bill);
        paid += bill;
      }
      // In the pile for 20 frames of every 90.
      const bool inside = frame % 90 >= 60 && frame % 90 < 80;
      looter.object->Tf().SetPosition({inside ? 0.3f : 6.0f, 0.0f, 0.0f});
      w.Frames(1);
      const long long held = static_cast<long long>(pile.Amount.Value()) +
                             looter.credit->PendingAmount(*w.money) + w.Balance();
      ASSERT_EQ(held, paid) << "frame " << frame;
    }
    EXPECT_GE(sweeps, 6);
    // Stand in the pile until everything is credited.
    looter.object->Tf().SetPosition({0.0f, 0.0f, 0.0f});
    w.Seconds(1.0);
    EXPECT_EQ(pile.Amount.Value(), 0);
    EXPECT_EQ(looter.credit->PendingCount(), 0);
    EXPECT_EQ(w.Balance(), paid);
    long long reported = 0;
    for (const auto* t : w.provider->Loot()) reported += t->Amount();
    EXPECT_EQ(reported, paid);
    // Every coin flew back to its pool.
    EXPECT_EQ(pile.Count(), 0);
    EXPECT_EQ(ModelLootable::Set().Count(), 0);
  }
  testing::LootingWorld restarted(&prefs);
  EXPECT_EQ(restarted.Balance(), paid);
  EXPECT_EQ(prefs.GetInt("__inventory_money", -1), paid);
}

}  // namespace
}  // namespace modules::looting
