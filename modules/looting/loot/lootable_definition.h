#pragma once

#include <string>

#include "core/dependency_management/entity_set.h"
#include "core/utils/scriptable_object_with_guid.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"  // complete for the template header
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "engine/presentation/sprite.h"

namespace engine {
class World;
}

namespace modules::looting {

class ModelLootable;

// A currency the player can own in amounts. It also owns the pool of its world items and
// the two flights every money visual uses: the pop-out of a dropped coin and the arc of a
// coin flying to a target.
class LootableDefinition : public core::utils::ScriptableObjectWithGuid {
 public:
  static constexpr int kMaxBurst = 50;
  static constexpr float kDropSeconds = 0.3f;
  static constexpr float kDropHeight = 2.0f;
  static constexpr float kBurstScale = 0.3f;

  // Configuration.
  engine::Handle<engine::Template> prefab;  // its root carries a ModelLootable
  engine::Sprite icon;
  std::string iconLabel;                      // glyph name in the label sprite atlas
  engine::Handle<engine::Template> particle;  // a screen particle of this currency

  // The loose items lying in the world that can be picked up.
  static core::dependency_management::EntitySet<ModelLootable>& Set();

  // "<sprite name=" + iconLabel + ">", put before or after amounts in labels.
  const std::string& TMProIcon() const;

  // An item of `prefab` from its pool, made one of these; not collectable. Nothing when
  // the template is missing or makes no item.
  ModelLootable* SpawnInactive(engine::World& world);
  // Drops one collectable item: it pops out from `posFrom` to `posTo` and can be picked
  // up once it lands.
  void Spawn(engine::World& world, const engine::Vec3& posFrom, const engine::Vec3& posTo);
  // Takes a loose item out of the world and flies it to `target`, then back to the pool.
  void Remove(ModelLootable* item, const engine::Transform& target, bool vibrate);
  // A burst of at most kMaxBurst small items flying from `src` to `dest`; only a visual.
  void Animate(int amount, const engine::Transform& src, const engine::Transform& dest);
  // The flight of one item: up over the middle, then homing on `to`; the item goes back
  // to its pool at the end.
  void Animate(ModelLootable& item, const engine::Transform& from, const engine::Transform& to,
               bool vibrate);
  // Whether tweens run now (a world being torn down has none).
  static bool CanFly();

 private:
  // The tag, made once for the glyph it was made from: labels ask at every sweep.
  mutable std::string iconTag_;
  mutable std::string iconTagOf_;

 public:
  // Gives `item` back to the pool of `prefab` (destroys it when there is no template).
  void ReturnToPool(ModelLootable& item) const;
};

}  // namespace modules::looting
