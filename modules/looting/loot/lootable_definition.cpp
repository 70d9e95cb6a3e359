/*
 * Takes world coins from a pool per template, moves them with tweens and gives them back. A
 * dropped coin joins the shared set of loose items only on landing; a collected one leaves that
 * set before it flies to its target, and the last step of its motion returns it to the pool. Tween
 * callbacks run later, so they hold handles and look the coin up again each time. When tweens are
 * unavailable, drops and flights end at once.
 */
#include "modules/looting/loot/lootable_definition.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez.h"
#include "core/ez_tween/ez_curve.h"
#include "core/ez_tween/ez_runner.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/pooling/prefab_pool.h"
#include "core/utils/helper.h"
#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"
#include "modules/looting/loot/loot_random.h"
#include "modules/looting/loot/model_lootable.h"

namespace modules::looting {

namespace {

using core::ez_tween::EZData;

// Where a flight ends: the target as it moves, or where it was last seen once it is gone.
class HomingTarget {
 public:
  // Keeps the owner object by handle, not the transform, because the flight outlasts the call that
  // passed it.
  explicit HomingTarget(const engine::Transform& target)
      : object_(&target.Owner()), last_(target.Position()) {}
  engine::Vec3 Position() {
    if (engine::GameObject* object = object_.Get()) last_ = object->Tf().Position();
    return last_;
  }

 private:
  engine::Handle<engine::GameObject> object_;
  engine::Vec3 last_;
};

}  // namespace

bool LootableDefinition::CanFly() {
  return core::dependency_management::KelLocator::Resolve<core::ez_tween::EZRunner>(true).Alive();
}

core::dependency_management::EntitySet<ModelLootable>& LootableDefinition::Set() {
  return ModelLootable::Set();
}

const std::string& LootableDefinition::TMProIcon() const {
  // Rebuilt only when iconLabel has changed since the last build; the emptiness test forces the
  // first one.
  if (iconTag_.empty() || iconTagOf_ != iconLabel) {
    iconTagOf_ = iconLabel;
    iconTag_ = "<sprite name=" + iconLabel + ">";
  }
  return iconTag_;
}

ModelLootable* LootableDefinition::SpawnInactive(engine::World& world) {
  if (!prefab) {
    engine::Log::Error(fmt::format("LootableDefinition {}: no prefab to spawn", Name()));
    return nullptr;
  }
  ModelLootable* item =
      core::pooling::PrefabPool<ModelLootable>::Instance(world, prefab).Spawn(world);
  // A reused item may still have the scale and rotation its last flight ended with, so both are
  // reset here.
  if (item != nullptr) item->Init(*this);
  return item;
}

void LootableDefinition::ReturnToPool(ModelLootable& item) const {
  // Motion stops first, so no tween goes on moving an item that is back in the pool.
  item.StopMotion();
  Set().Remove(engine::Handle<ModelLootable>(&item));
  if (!prefab) {
    item.GetWorld().Destroy(item.Owner());
    return;
  }
  core::pooling::PrefabPool<ModelLootable>::Instance(item.GetWorld(), prefab)
      .Remove(engine::Handle<ModelLootable>(&item));
}

void LootableDefinition::Spawn(engine::World& world, const engine::Vec3& posFrom,
                               const engine::Vec3& posTo) {
  ModelLootable* item = SpawnInactive(world);
  if (item == nullptr) return;
  const engine::Handle<ModelLootable> self(item);
  if (!CanFly()) {
    // Without tweens the coin lands at once.
    item->Tf().SetPosition(posTo);
    Set().Add(self);
    return;
  }
  item->Tf().SetPosition(posFrom);
  // The coin grows from nothing; BackOut briefly overshoots full size before settling at 1.
  item->Tf().SetLocalScale(engine::kVec3Zero);
  auto motion = core::ez_tween::EZ::Spawn();
  motion->Tween(kDropSeconds, [self, posFrom, posTo](const EZData& data) {
    ModelLootable* coin = self.Get();
    if (coin == nullptr) return;
    coin->Tf().SetPosition(
        core::utils::Helper::LerpParabolic(posFrom, posTo, data.Linear, kDropHeight));
    coin->Tf().SetLocalScale(engine::kVec3One * data.BackOut());
  });
  // Joining the set only here keeps a looter from taking the coin in mid-air.
  motion->Call([self] {
    if (self.Alive()) Set().Add(self);
  });
  item->SetMotion(std::move(motion));
}

void LootableDefinition::Remove(ModelLootable* item, const engine::Transform& target,
                                bool vibrate) {
  if (item == nullptr || item->MarkedDestroyed() || item->Owner().Destroying()) return;
  // Out of the set before the flight, or a looter could pick the same coin up again next frame.
  Set().Remove(engine::Handle<ModelLootable>(item));
  Animate(*item, item->Tf(), target, vibrate);
}

void LootableDefinition::Animate(int amount, const engine::Transform& src,
                                 const engine::Transform& dest) {
  if (amount <= 0) return;
  engine::World& world = src.Owner().GetWorld();
  // An amount of 200 shows 50 coins, an amount of 3 shows 3.
  const int count = std::min(amount, kMaxBurst);
  for (int i = 0; i < count; ++i) {
    ModelLootable* item = SpawnInactive(world);
    if (item == nullptr) return;
    item->Tf().SetLocalScale(engine::kVec3One * kBurstScale);
    Animate(*item, src, dest, false);
  }
}

void LootableDefinition::Animate(ModelLootable& item, const engine::Transform& from,
                                 const engine::Transform& to, bool vibrate) {
  if (!CanFly()) {
    // Without tweens (a world shutting down) the item goes straight back.
    ReturnToPool(item);
    return;
  }
  engine::Random& rnd = engine::GlobalRandom();
  // Read before the item is moved: the source may be the item's own transform, as it is when
  // Remove calls.
  const engine::Vec3 start = from.Position() + engine::kVec3Up;
  const engine::Quat startRotation = RandomRotation(rnd);
  const engine::Vec3 startScale = item.Tf().LocalScale();
  const engine::Vec3 r = RandomInsideUnitSphere(rnd);
  // The turning point lies 4 units above the midpoint, shifted by twice the square of r's length:
  // 0.5 units for a length of 0.5, 2 units for a length of 1.
  const engine::Vec3 middle = (from.Position() + to.Position()) * 0.5f + engine::kVec3Up * 4.0f +
                              r * (2.0f * glm::length(r));
  const engine::Quat middleRotation = RandomRotation(rnd);
  const engine::Quat endRotation = RandomRotation(rnd);
  const engine::Vec3 endScale = engine::kVec3One * 0.5f;

  item.Tf().SetPosition(start);
  item.Tf().SetRotation(startRotation);
  item.Tf().SetLocalScale(startScale);

  const engine::Handle<ModelLootable> self(&item);
  const engine::Handle<LootableDefinition> definition(this);
  HomingTarget target(to);
  // Each leg takes 0.2 to 0.4 s, so a flight is set to at most 0.8 s, the same as
  // kCreditDelaySeconds; longer legs would let the credit arrive before the coin.
  const float rise = rnd.Range(0.2f, 0.4f);
  const float fall = rnd.Range(0.2f, 0.4f);
  auto motion = core::ez_tween::EZ::Spawn();
  motion->Tween(rise, [self, start, middle, startRotation, middleRotation,
                       startScale](const EZData& data) {
    ModelLootable* coin = self.Get();
    if (coin == nullptr) return;
    coin->Tf().SetPosition(core::utils::Helper::LerpParabolic(start, middle, data.QuadOut(), 1.0f));
    coin->Tf().SetRotation(glm::slerp(startRotation, middleRotation, data.QuadOut()));
    coin->Tf().SetLocalScale(engine::Lerp(startScale, engine::kVec3One, data.Linear));
  });
  // The end is asked for on each step, so the coin follows a moving target; the lambda is mutable
  // because Position() updates the last seen place in its own copy.
  motion->Tween(fall, [self, middle, middleRotation, endRotation, endScale,
                       target](const EZData& data) mutable {
    ModelLootable* coin = self.Get();
    if (coin == nullptr) return;
    const engine::Vec3 end = target.Position() + engine::kVec3Up;
    coin->Tf().SetPosition(core::utils::Helper::LerpParabolic(middle, end, data.QuadOutIn(), 1.0f));
    coin->Tf().SetRotation(glm::slerp(middleRotation, endRotation, data.Linear));
    coin->Tf().SetLocalScale(engine::Lerp(engine::kVec3One, endScale, data.Linear));
  });
  motion->Call([self, definition, vibrate] {
    ModelLootable* coin = self.Get();
    if (coin == nullptr) return;
    // The definition can be gone before the coin lands; without it the pool cannot be reached, so
    // the object is destroyed.
    if (const LootableDefinition* owner = definition.Get()) {
      owner->ReturnToPool(*coin);
    } else {
      coin->GetWorld().Destroy(coin->Owner());
    }
    if (!vibrate) return;
    if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
      haptic->Medium();
    }
  });
  item.SetMotion(std::move(motion));
}

}  // namespace modules::looting
