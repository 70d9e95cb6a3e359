/*
 * Declares the venue list's view model, which other code reaches through Container() and opens or
 * closes with Show and Hide. Both the commands and direct calls end in the same Visible value, so
 * whatever watches it need not know who asked.
 */
#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map {

// The plain list of venues to buy and enter, with a flag for the next one being payable.
class ServiceLevelMap : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> nextLevel;

  core::mvvm::ObservableData<bool> Visible{false};
  // Recomputed in OnUpdate while nextLevel has a further upgrade: true when the node is unlocked
  // and the inventory can pay the cost.
  core::mvvm::ObservableData<bool> NextLevelReady{false};
  core::mvvm::ObservableCommand<> BtnShow;
  core::mvvm::ObservableCommand<> BtnHide;

  static core::dependency_management::SingleContainer<ServiceLevelMap>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceLevelMap>();
  }

  void Show() { Visible.SetValue(true); }
  void Hide() { Visible.SetValue(false); }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // Held as members so that the command callbacks last from OnStart until OnDestroy resets them.
  engine::Subscription show_;
  engine::Subscription hide_;
};

}  // namespace modules::levels_map
