/*
 * Plays the sweep in a venue loaded from content rather than built in code, so type registration,
 * asset lookup and the settings in the content are tested along with the looting. The test pays
 * into the pile as the till and moves the player in and out by hand, checking the sum of all coins
 * on each frame. A second venue on the same prefs then stands for a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/boosters/boosters_types.h"
#include "modules/looting/looting_types.h"
#include "modules/looting/model_balance_label.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_types.h"
#include "modules/stacking/stacking_types.h"
#include "tests/modules/fixture_venue.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

// The venue of the content fixture: a money pile, the character with its looter, credit
// and bubble, and a balance label; the test plays the till.
class LootingVenue : public modules::testing::FixtureVenue {
 public:
  explicit LootingVenue(engine::Prefs& prefs)
      : FixtureVenue(prefs, "looting", [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          stacking::RegisterTypes(types);
          RegisterTypes(types);
          // TestLooter is a test class, so it is registered here beside the modules' types, under
          // the name the content uses.
          types.Component<testing::TestLooter>("ModelTestLooter");
        }) {}

  // Dereferences the lookup directly, so the library must have loaded; the tests assert Ok()
  // before they call it.
  LootableDefinition& Money() {
    return *library->FindAsset<LootableDefinition>("assets/money.json").Get();
  }
  int Balance() { return Get<ServiceInventory>("Services").GetAmount(Money()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(1.0f / 60.0f);
  }
};

TEST(LootingVenueTest, TheCharacterSweepsTheTillsMoneyIntoTheBalance) {
  engine::MemoryPrefs prefs;
  long long paid = 0;
  {
    LootingVenue venue(prefs);
    // The message is built only if the assertion fails, so front() is not called on the empty
    // error list of a good load.
    ASSERT_TRUE(venue.library->Ok()) << venue.library->Errors().front().ToString();
    auto& pile = venue.Get<ModelLootableBatch>("Pile");
    auto& credit = venue.Get<ComponentLootInventory>("Player");
    auto& label = venue.Get<ModelBalanceLabel>("Hud");
    engine::GameObject& player = *venue.world->Find("Player");
    const engine::Transform& till = venue.world->Find("Till")->Tf();
    auto* income =
        venue.library->FindAsset<progression::ProgressionNode>("assets/income.json").Get();
    ASSERT_NE(income, nullptr);

    for (int frame = 0; frame < 480; ++frame) {
      // Twelve payments of 12 in 480 frames, 144 coins in all.
      if (frame % 40 == 0) {
        pile.Append(till, 12);
        paid += 12;
      }
      // Outside for 100 frames, then in the pile for 20. Frame 479 falls in an inside stretch, so
      // the player is left standing in the pile for the frames after the loop.
      player.Tf().SetPosition({frame % 120 < 100 ? 6.0f : 0.0f, 0.0f, 0.0f});
      venue.Frames(1);
      // Coins must be counted in exactly one place even on the frames where they change hands; a
      // loss or a double count shows up at once.
      ASSERT_EQ(pile.Amount.Value() + credit.PendingAmount(venue.Money()) + venue.Balance(), paid)
          << "frame " << frame;
    }
    venue.Frames(60);
    EXPECT_EQ(pile.Amount.Value(), 0);
    EXPECT_EQ(venue.Balance(), paid);
    EXPECT_TRUE(label.Visible.Value());

    // With the income node one step up every sweep is doubled.
    income->Upgrade(false);
    // The 10 coins are credited as 20, so from here `paid` follows the balance, 164, and no longer
    // the coins put down.
    pile.Append(till, 10);
    venue.Frames(60);
    EXPECT_EQ(venue.Balance(), paid + 20);
    paid += 20;
  }
  LootingVenue again(prefs);
  ASSERT_TRUE(again.library->Ok());
  EXPECT_EQ(again.Balance(), paid);
  // Gives the label time to count up from its start; 164 is small enough to be written in full,
  // unlike the 20k form.
  again.Frames(600);
  EXPECT_EQ(again.Get<ModelBalanceLabel>("Hud").Amount, paid);
  EXPECT_EQ(again.Get<ModelBalanceLabel>("Hud").Label.Value(), std::to_string(paid));
}

}  // namespace
}  // namespace modules::looting
