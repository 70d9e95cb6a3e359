#pragma once

#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"

namespace modules::progression {

class UiUpgradeTriggerCard;
class UiUpgradeWindowModel;

// Lays the window's card data onto its cards: card i shows data entry i and buys i + 1
// levels. Cards without data, and data without a card, are left out.
class UiUpgradeWindowPresenter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<UiUpgradeWindowModel> _model;
  std::vector<engine::Handle<UiUpgradeTriggerCard>> _cards;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  UiUpgradeWindowModel* Model();
  void OnDataChanged();

  engine::Subscription changed_;
};

}  // namespace modules::progression
