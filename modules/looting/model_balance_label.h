#pragma once

#include <limits>
#include <string>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {

// A balance counter of the screen: hidden at 0, counting up towards the balance.
class ModelBalanceLabel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<LootableDefinition> definition;
  engine::Handle<engine::Image> moneyIcon;  // where screen money particles land

  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<std::string> Label;
  int Amount = 0;
  float VisualAmount = 0.0f;

  static core::dependency_management::EntitySet<ModelBalanceLabel>& BalanceLabels();

  void OnBalance(int value);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Subscription balance_;
  // The text of the amount last formatted: it counts towards the balance only now and then.
  float formattedAmount_ = std::numeric_limits<float>::quiet_NaN();
  std::string formatted_;
};

}  // namespace modules::looting
