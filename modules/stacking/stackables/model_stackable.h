#pragma once

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"

namespace modules::stacking {

class StackableDefinition;

// One pooled item of goods. It belongs to one holder at a time (a stack, a pile, a cart)
// or to one flight between two.
class ModelStackable : public core::mvvm::AViewModel {
 public:
  static constexpr float kVanishSeconds = 0.3f;

  // Configuration: how much of a tower this item takes up.
  float height = 0.5f;

  // Bindings show or hide the item with it; false until the item is built.
  core::mvvm::ObservableData<bool> Visible{false};

  const engine::Handle<StackableDefinition>& Definition() const { return definition_; }
  // The definition's weight; 0 for an item that was never built.
  float Weight() const;

  // Makes this item one of `definition`: upright, full size and shown.
  void Build(StackableDefinition& definition);
  // Puts the item where `spawnPoint` is, turned as it is.
  void Init(const engine::Transform& spawnPoint);
  // Shrinks the item into `posTo` on an arc, then gives it back to its pool.
  void TweenRemove(const engine::Vec3& posTo, bool vibrate);
  // Gives the item back to the pool of its own definition at once.
  void Remove();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 private:
  engine::Handle<StackableDefinition> definition_;
};

}  // namespace modules::stacking
