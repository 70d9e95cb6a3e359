/*
 * Keeps a money pile as two separate things: Amount, the value that is paid out, and stack_, the
 * coins that merely illustrate it. Append raises the amount and sends coins flying in, while Tick
 * checks whether a looter stands in the hitbox and lets Collect hand over the total. Changes of
 * Amount drive the label and the bounce through a listener. While enabled, the pile is registered
 * in the looter's list of batches.
 */
#include "modules/looting/batches/model_lootable_batch.h"

#include <algorithm>
#include <cmath>

#include <limits>
#include <string>

#include "core/ez_tween/ez.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/physics/box_collider.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"
#include "modules/looting/loot/loot_random.h"
#include "modules/looting/loot/looter_component.h"
#include "modules/looting/loot/model_lootable.h"

namespace modules::looting {

namespace {

// Add and Remove both get their handle here, so both refer to the pile by its ILootPile base.
engine::Handle<ILootPile> AsPile(ModelLootableBatch& batch) {
  return engine::Handle<ILootPile>(static_cast<ILootPile*>(&batch));
}

}  // namespace

const core::mvvm::PropertyTable& ModelLootableBatch::Table() {
  static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AViewModel::Table())
                                                     .Add("Amount", &ModelLootableBatch::Amount)
                                                     .Add("Boosted", &ModelLootableBatch::Boosted)
                                                     .Add("Bounce", &ModelLootableBatch::Bounce)
                                                     .Add("OnLoot", &ModelLootableBatch::OnLoot)
                                                     .Add("Label", &ModelLootableBatch::Label);
  return table;
}

engine::BoxCollider* ModelLootableBatch::Hitbox() {
  return ResolveComponent<engine::BoxCollider>(false);
}

float ModelLootableBatch::BoosterFactor() const {
  const boosters::BoosterDefinition* booster = incomeBooster.Get();
  // A missing or inactive booster gives a neutral factor of 1.
  return booster != nullptr && booster->Active() ? boosterMultiplier : 1.0f;
}

void ModelLootableBatch::OnCreate() {
  Amount.AddListener(this, &ModelLootableBatch::OnAmount);
}

// Runs on each change of Amount, including the drop to 0 when the pile is swept.
void ModelLootableBatch::OnAmount(const int& amount) {
  Label.SetValue(std::to_string(amount));
  Bounce.Emit();
}

void ModelLootableBatch::OnUpdate() {
  const boosters::BoosterDefinition* booster = incomeBooster.Get();
  // Polled every update, since the booster can run out without the pile being told.
  Boosted.SetValue(booster != nullptr && booster->Active());
}

void ModelLootableBatch::Append(const engine::Transform& srcPos, int amount) {
  if (amount <= 0) return;
  // Whatever the amount, the work is bounded by the coins shown: the units that would
  // show no coin are added in one step, and the pile stops at the largest int.
  const double wanted = std::ceil(static_cast<double>(BoosterFactor()) * amount);
  // Amount is at least 0, so the int subtraction cannot overflow. The sum of old amount and units
  // then still fits an int.
  const double room = static_cast<double>(std::numeric_limits<int>::max() - Amount.Value());
  const int units = static_cast<int>(std::min(wanted, room));
  // With maxAmount 100, Amount 95 and 10 units, 100 - 1 - 95 = 4 units bring a coin and take the
  // amount to 99; the other 6 are added below in one step, giving 105. A pile already past the
  // limit gives a negative number, clamped to 0.
  const int withCoins = std::clamp(maxAmount - 1 - Amount.Value(), 0, units);
  for (int k = 0; k < withCoins; ++k) AppendItem(srcPos);
  if (units > withCoins) Amount.SetValue(Amount.Value() + (units - withCoins));
}

void ModelLootableBatch::AppendItem(const engine::Transform& srcPos) {
  Amount.SetValue(Amount.Value() + 1);
  // Tested after the increment: with maxAmount 100, the step to 99 still shows a coin and the step
  // to 100 does not.
  if (Amount.Value() < maxAmount) ShowCoin(srcPos);
}

// Fills a row's columns first, then the rows, then starts a new layer. Rows and columns are
// centred on the pile, and layers grow upwards from it. With 2 columns, 4 rows and the default
// size, coin 5 has column 1, row 2, layer 0 and lands at (0.3, 0, 0.6); coin 8 opens layer 1 at
// (-0.9, 0.15, -0.6).
engine::Vec3 ModelLootableBatch::GridPos(int a, int dimB, int dimC) const {
  // At least 1, because both counts are used as divisors.
  const int columns = std::max(1, dimB);
  const int rows = std::max(1, dimC);
  const int column = a % columns;
  const int j = a / columns;
  const int row = j % rows;
  const int layer = j / rows;
  return {(static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * size.x,
          size.y * static_cast<float>(layer),
          (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * size.z};
}

void ModelLootableBatch::ShowCoin(const engine::Transform& srcPos) {
  LootableDefinition* lootable = definition.Get();
  if (lootable == nullptr) return;
  // Count is read before the new coin is pushed, so the first coin gets index 0.
  const engine::Vec3 offset = GridPos(Count(), table.x, table.y);
  // The offset is turned with the pile, so the grid follows its orientation.
  const engine::Vec3 target = Tf().Position() + Tf().Rotation() * offset;
  const engine::Vec3 start = srcPos.Position() + engine::kVec3Up;
  engine::Random& rnd = engine::GlobalRandom();
  const engine::Vec3 startAngles = NormalizedOrZero(RandomInsideUnitSphere(rnd));
  const float turn = static_cast<float>(rnd.Range(-5, 5));
  const engine::Vec3 endAngles = Tf().EulerAngles() + engine::Vec3(0.0f, turn, 0.0f);

  ModelLootable* coin = lootable->SpawnInactive(GetWorld());
  if (coin == nullptr) return;
  // Starts at zero size, so the coin is not seen full-sized before its flight begins.
  coin->Tf().SetLocalScale(engine::kVec3Zero);
  const engine::Handle<ModelLootable> self(coin);
  // Listed before it lands: the next coin takes the next slot, and a sweep in mid-flight includes
  // this one.
  stack_.push_back(self);

  // Without flight, the coin goes straight to its final pose and size.
  if (!LootableDefinition::CanFly()) {
    coin->Tf().SetPosition(target);
    coin->Tf().SetEulerAngles(endAngles);
    coin->Tf().SetLocalScale(engine::kVec3One);
    return;
  }
  const engine::Quat from = engine::QuatFromEuler(startAngles);
  const engine::Quat to = engine::QuatFromEuler(endAngles);
  auto motion = core::ez_tween::EZ::Spawn();
  // The tween holds a handle, since the coin may be destroyed while the motion still runs.
  // Position, rotation and scale share the same linear progress, so the coin reaches full size
  // just as it arrives.
  motion->Tween(appendDuration, [self, start, target, from, to](const core::ez_tween::EZData& d) {
    ModelLootable* item = self.Get();
    if (item == nullptr) return;
    item->Tf().SetPosition(core::utils::Helper::LerpParabolic(start, target, d.Linear, 1.0f));
    item->Tf().SetRotation(glm::slerp(from, to, d.Linear));
    item->Tf().SetLocalScale(engine::Lerp(engine::kVec3Zero, engine::kVec3One, d.Linear));
  });
  // The coin takes over the motion, which ties the flight to the coin and not to the pile.
  coin->SetMotion(std::move(motion));
}

void ModelLootableBatch::Tick(LooterComponent& looter) {
  // A pile without a currency could hand on nothing that can be credited.
  if (Amount.Value() <= 0 || !definition) return;
  const engine::BoxCollider* hitbox = Hitbox();
  // Only the looter's position point is tested, not its own extent.
  if (hitbox == nullptr || !hitbox->WorldBounds().Contains(looter.Tf().Position())) return;
  Collect(looter);
}

void ModelLootableBatch::Collect(LooterComponent& looter) {
  // If the looter refuses, the pile keeps its amount and its coins.
  if (!looter.Loot(definition, Amount.Value())) return;
  // Emptied before OnLoot fires, so listeners already see an amount of 0.
  Amount.SetValue(0);
  OnLoot.Emit();
  while (!stack_.empty()) {
    const engine::Handle<ModelLootable> coin = stack_.back();
    // Popped before Remove is called, so the list no longer holds a coin that is on its way out.
    // The last coin added leaves first.
    stack_.pop_back();
    if (ModelLootable* item = coin.Get()) item->Remove(looter.Tf(), looter.vibrateOnLoot);
  }
}

void ModelLootableBatch::OnEnable() {
  MarkerEntity::OnEnable();
  // Registration follows enable and disable, so a disabled pile is not in the list.
  LooterComponent::Batches().Add(AsPile(*this));
}

void ModelLootableBatch::OnDisable() {
  MarkerEntity::OnDisable();
  LooterComponent::Batches().Remove(AsPile(*this));
}

void ModelLootableBatch::OnDestroy() {
  while (!stack_.empty()) {
    const engine::Handle<ModelLootable> coin = stack_.back();
    stack_.pop_back();
    // Leftover coins are removed towards the pile itself, without vibration, and nobody is
    // credited for them.
    if (ModelLootable* item = coin.Get()) item->Remove(Tf(), false);
  }
  // Reset while the listener is still attached, so the label is brought back to "0" as well.
  Amount.SetValue(0);
  Amount.RemoveListener(this, &ModelLootableBatch::OnAmount);
}

}  // namespace modules::looting
