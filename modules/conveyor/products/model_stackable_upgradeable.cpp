/*
 * Keeps a product's four bake stages as observable fractions and turns them into a price. Reads
 * and changes by stage type go through Stage, which picks the field, while FullCost picks the
 * matching price. Cost weighs the prices by current progress; CalculateSum ignores progress and
 * adds full prices for the stages it is given.
 */
#include "modules/conveyor/products/model_stackable_upgradeable.h"

#include <algorithm>
#include <cmath>

namespace modules::conveyor {

const core::mvvm::PropertyTable& ModelStackableUpgradeable::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ModelStackable::Table())
          .Add("UpgradeBake1", &ModelStackableUpgradeable::UpgradeBake1)
          .Add("UpgradeBake2", &ModelStackableUpgradeable::UpgradeBake2)
          .Add("UpgradeBake3", &ModelStackableUpgradeable::UpgradeBake3)
          .Add("UpgradeBake4", &ModelStackableUpgradeable::UpgradeBake4);
  return table;
}

// Shares the const lookup; casting const away is sound because this object is not const here.
core::mvvm::ObservableData<float>* ModelStackableUpgradeable::Stage(
    StackableUpgradeType upgradeType) {
  return const_cast<core::mvvm::ObservableData<float>*>(
      static_cast<const ModelStackableUpgradeable&>(*this).Stage(upgradeType));
}

const core::mvvm::ObservableData<float>* ModelStackableUpgradeable::Stage(
    StackableUpgradeType upgradeType) const {
  switch (upgradeType) {
    case StackableUpgradeType::Bake1:
      return &UpgradeBake1;
    case StackableUpgradeType::Bake2:
      return &UpgradeBake2;
    case StackableUpgradeType::Bake3:
      return &UpgradeBake3;
    case StackableUpgradeType::Bake4:
      return &UpgradeBake4;
  }
  // Reached only by a value that is none of the four enumerators; callers take the null as a stage
  // that does not exist.
  return nullptr;
}

bool ModelStackableUpgradeable::UpgradeDone(StackableUpgradeType upgradeType) const {
  const core::mvvm::ObservableData<float>* stage = Stage(upgradeType);
  return stage == nullptr || stage->Value() >= 1.0f;
}

// The amount is a share of the stage, not seconds. A stage at 0.9 given 0.25 is held at 1 and the
// answer is false.
bool ModelStackableUpgradeable::Process(StackableUpgradeType upgradeType, float duration) {
  core::mvvm::ObservableData<float>* stage = Stage(upgradeType);
  if (stage == nullptr) return true;
  stage->SetValue(std::clamp(stage->Value() + duration, 0.0f, 1.0f));
  return stage->Value() < 1.0f;
}

int ModelStackableUpgradeable::FullCost(StackableUpgradeType upgradeType) const {
  switch (upgradeType) {
    case StackableUpgradeType::Bake1:
      return cost1;
    case StackableUpgradeType::Bake2:
      return cost2;
    case StackableUpgradeType::Bake3:
      return cost3;
    case StackableUpgradeType::Bake4:
      return cost4;
  }
  return 0;
}

// Partial stages count: prices 10 and 7 at progress 1 and 0.5 make 13.5, so 13. A float could not
// hold a price such as 16777217 exactly.
int ModelStackableUpgradeable::Cost() const {
  // In double, so that a full stage of a large price is never rounded below itself.
  const double sum = static_cast<double>(UpgradeBake1.Value()) * cost1 +
                     static_cast<double>(UpgradeBake2.Value()) * cost2 +
                     static_cast<double>(UpgradeBake3.Value()) * cost3 +
                     static_cast<double>(UpgradeBake4.Value()) * cost4;
  return static_cast<int>(std::floor(sum));
}

void ModelStackableUpgradeable::Clear() {
  UpgradeBake1.SetValue(0.0f);
  UpgradeBake2.SetValue(0.0f);
  UpgradeBake3.SetValue(0.0f);
  UpgradeBake4.SetValue(0.0f);
}

std::string ModelStackableUpgradeable::CalculateSum(
    std::span<const StackableUpgradeType> unlockedModifiers) const {
  // Wider than int, so several large prices can be added without overflow. An empty list gives
  // "0".
  long long sum = 0;
  for (const StackableUpgradeType type : unlockedModifiers) sum += FullCost(type);
  return std::to_string(sum);
}

}  // namespace modules::conveyor
