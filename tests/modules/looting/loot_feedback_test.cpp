/*
 * Runs the counting text, the loot bubble, the balance label and the coin spawner in a
 * LootingWorld and checks what they publish. Components that need settings go on an inactive
 * object, which is activated once they are filled in. Time moves when a test runs frames, so each
 * expectation belongs to a definite moment on the virtual clock.
 */
#include <gtest/gtest.h>

#include "modules/looting/bind_loot_spawner.h"
#include "modules/looting/component_loot_bubble.h"
#include "modules/looting/counting_step.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/model_balance_label.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

// The step is the remaining distance times dt, with that share capped at 1, plus one unit towards
// the target: from 100 to 0 with 0.25 it is 25 + 1, which leaves 74.
TEST(CountingStepTest, EasesButMovesAtLeastOneUnitAndLandsWithinOne) {
  struct Case {
    float value, target, dt, expected;
  };
  const Case cases[] = {
      {0.0f, 100.0f, 0.5f, 51.0f},    // half way, plus one
      {0.0f, 100.0f, 0.0f, 1.0f},     // no time still moves one unit
      {99.5f, 100.0f, 0.0f, 100.0f},  // within one: lands
      {100.0f, 0.0f, 0.25f, 74.0f},   // down as well
      {0.0f, 10.0f, 5.0f, 10.0f},     // the share is clamped to the whole distance
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CountTowards(c.value, c.target, c.dt), c.expected)
        << c.value << "->" << c.target;
  }
  // Both halves go to the even neighbour, 2.5 down and 3.5 up, so plain rounding half up would
  // fail here.
  EXPECT_EQ(RoundedText(2.5f), "2");
  EXPECT_EQ(RoundedText(3.5f), "4");
}

class LootFeedbackTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  // Must stay below `w`, because its initializer already uses the world.
  engine::GameObject& payer = w.world->CreateObject("Payer");
};

TEST_F(LootFeedbackTest, TheBubbleCountsWhatWasPickedUpAndHidesAfterItsTimeout) {
  ModelLootableBatch& pile = w.MakePile({0.0f, 0.0f, 0.0f});
  pile.Append(payer.Tf(), 30);
  // The income factor of 2 keeps two numbers apart: 30 coins are swept, 60 are credited.
  auto looter = w.MakeLooter({0.0f, 0.0f, 0.0f}, 2.0f, true);
  auto* bubble = looter.object->GetComponent<ComponentLootBubble>();
  w.Frames(1);  // swept
  EXPECT_FALSE(looter.vm->bubbleVisible.Value());
  w.Seconds(0.9);
  EXPECT_TRUE(looter.vm->bubbleVisible.Value());
  w.Seconds(0.5);
  // What was picked up, not what the income factor made of it.
  EXPECT_EQ(looter.vm->bubbleLabel.Value(), "30<sprite name=cash>");
  EXPECT_TRUE(looter.vm->bubbleVisible.Value());
  EXPECT_EQ(w.Balance(), 60);
  // About 2.4 s have run by now. The running amount has to be zero again, or the next pickup would
  // add to the old 30.
  w.Seconds(1.0);
  EXPECT_FALSE(looter.vm->bubbleVisible.Value());
  EXPECT_EQ(bubble->Amount, 0.0f);
}

TEST_F(LootFeedbackTest, ABalanceLabelIsHiddenAtZeroAndCountsUpToTheBalance) {
  engine::GameObject& hud = w.world->CreateObject("Hud");
  hud.SetActive(false);
  auto& label = hud.AddComponent<ModelBalanceLabel>();
  label.definition = engine::Handle<LootableDefinition>(w.money.get());
  hud.SetActive(true);
  EXPECT_TRUE(
      ModelBalanceLabel::BalanceLabels().Contains(engine::Handle<ModelBalanceLabel>(&label)));
  w.Frames(1);
  EXPECT_FALSE(label.Visible.Value());
  EXPECT_EQ(label.Label.Value(), "0");
  // Receive updates Visible and Amount at once, without a frame. VisualAmount trails behind and is
  // still between the two balances after one frame.
  w.inventory->Receive(*w.money, 20000, core::analytics::LootTransactionReason::Other);
  EXPECT_TRUE(label.Visible.Value());
  EXPECT_EQ(label.Amount, 20000);
  w.Frames(1);
  EXPECT_GT(label.VisualAmount, 0.0f);
  EXPECT_LT(label.VisualAmount, 20000.0f);
  w.Seconds(10.0);
  EXPECT_EQ(label.Label.Value(), "20k");
  // A destroyed label has to leave the static set and drop its listener on the balance, which
  // outlives it.
  w.world->DestroyImmediate(hud);
  EXPECT_EQ(ModelBalanceLabel::BalanceLabels().Count(), 0);
  EXPECT_EQ(w.inventory->GetBalance(*w.money).ListenerCount(), 1u);  // its store writer only
}

}  // namespace
}  // namespace modules::looting

namespace modules::looting {
namespace {

// A view model with a command that drops coins.
class ModelDropper : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableCommand<> Drop;
  static const core::mvvm::PropertyTable& Table() {
    // Starts from the base class's table and is built once, on the first call. Being static, it
    // outlives the references handed out.
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Drop", &ModelDropper::Drop);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

TEST_F(LootFeedbackTest, TheSpawnerDropsItsCoinsOnARingAroundItself) {
  engine::GameObject& chest = w.world->CreateObject("Chest");
  chest.SetActive(false);
  chest.Tf().SetPosition({10.0f, 0.0f, 0.0f});
  auto& dropper = chest.AddComponent<ModelDropper>();
  auto& spawner = chest.AddComponent<BindLootSpawner>();
  // Has to match the name under which ModelDropper's table lists the command.
  spawner.property = "Drop";
  spawner.amount = 4;
  spawner.loot = engine::Handle<LootableDefinition>(w.money.get());
  chest.SetActive(true);
  dropper.Drop.Emit();
  w.Seconds(0.5);
  // An assert, since with no coins the loop below would check nothing.
  ASSERT_EQ(ModelLootable::Set().Count(), 4);
  for (const auto& coin : ModelLootable::Set().List()) {
    const engine::Vec3 offset = coin->Tf().Position() - chest.Tf().Position();
    EXPECT_NEAR(glm::length(offset), 1.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
  }
  // The character walks by and picks each one up.
  w.MakeLooter({10.0f, 0.0f, 0.0f});
  // Four coins lie 1 unit from the looter and count one each at the default income factor, hence
  // the balance of 4.
  w.Seconds(1.0);
  EXPECT_EQ(ModelLootable::Set().Count(), 0);
  EXPECT_EQ(w.Balance(), 4);
}

}  // namespace
}  // namespace modules::looting
