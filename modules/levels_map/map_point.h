#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map {

// One venue of the plain level list: buy it, or go there once bought. Leaving a venue
// this way leaves its money behind.
class MapPoint : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> levelNode;
  int sceneIndex = 0;

  core::mvvm::ObservableData<bool> Unlocked{false};
  core::mvvm::ObservableData<bool> Purchased{false};
  core::mvvm::ObservableData<bool> Here{false};
  core::mvvm::ObservableData<bool> CanPay{false};
  core::mvvm::ObservableData<std::string> CostLabel;
  core::mvvm::ObservableCommand<> BtnGo;
  core::mvvm::ObservableCommand<> BtnBuy;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnBuy();
  void OnGo();

  engine::Subscription buy_;
  engine::Subscription go_;
};

}  // namespace modules::levels_map
