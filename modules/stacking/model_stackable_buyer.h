#pragma once

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/stacking/buyer_configuration.h"
#include "modules/stacking/stackables/stack_channel.h"

namespace modules::looting {
class ModelLootableBatch;
}

namespace modules::stacking {

// A station that buys goods: a stack at its interactor gives its lowest item of a kind
// the configuration lists, one per signal, and the first price listed for that kind goes
// into the money pile among the buyer's children. Without a money pile it buys nothing.
class ModelStackableBuyer : public core::dependency_management::MarkerEntity<ModelStackableBuyer> {
 public:
  // Configuration.
  engine::Handle<BuyerConfiguration> config;
  engine::Handle<engine::GameObject> appendSource;  // where items vanish; this object when unset

  StackChannel ChannelStack;

  // The money pile among the children (or on this object).
  looting::ModelLootableBatch* Batch();

  void OnStack(ModelStack* const& stack);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Transform& AppendTf() const;
};

}  // namespace modules::stacking
