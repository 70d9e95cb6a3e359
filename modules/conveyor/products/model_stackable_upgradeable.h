#pragma once

#include <span>
#include <string>

#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "modules/conveyor/products/stackable_upgrade_type.h"
#include "modules/stacking/stackables/i_priced.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::conveyor {

// A product of the conveyor: an item with four bake stages, each worth a price of its own
// once full. Customers add its Cost to what they pay for it.
class ModelStackableUpgradeable : public stacking::ModelStackable, public stacking::IPriced {
 public:
  // Configuration: what each full stage adds to the price.
  int cost1 = 0;
  int cost2 = 0;
  int cost3 = 0;
  int cost4 = 0;

  // Progress of each stage, 0 to 1.
  core::mvvm::ObservableData<float> UpgradeBake1{0.0f};
  core::mvvm::ObservableData<float> UpgradeBake2{0.0f};
  core::mvvm::ObservableData<float> UpgradeBake3{0.0f};
  core::mvvm::ObservableData<float> UpgradeBake4{0.0f};
  // The belt's speed factor for this product at this moment.
  float SpeedMultiplier = 1.0f;

  // Whether that stage is complete; a value outside the four stages counts as done.
  bool UpgradeDone(StackableUpgradeType upgradeType) const;
  // Adds `duration` to that stage, kept within [0, 1]; whether it is still below 1. A
  // value outside the four stages changes nothing and answers true.
  bool Process(StackableUpgradeType upgradeType, float duration);
  // The price the stages add, rounded down.
  int Cost() const override;
  // Every stage back to 0.
  void Clear();
  // The full price of the listed stages, as a whole number.
  std::string CalculateSum(std::span<const StackableUpgradeType> unlockedModifiers) const;
  // The full price of one stage; 0 outside the four stages.
  int FullCost(StackableUpgradeType upgradeType) const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 private:
  core::mvvm::ObservableData<float>* Stage(StackableUpgradeType upgradeType);
  const core::mvvm::ObservableData<float>* Stage(StackableUpgradeType upgradeType) const;
};

}  // namespace modules::conveyor
