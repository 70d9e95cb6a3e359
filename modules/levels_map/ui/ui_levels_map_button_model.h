#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map::ui {

// The venue screen's button that opens the map to look around.
class UiLevelsMapButtonModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> _node;

  core::mvvm::ObservableCommand<> Clicked;

  // The node's level, for bindings that show the button from a level on; nullptr
  // without a node.
  core::mvvm::ObservableData<int>* NodeLevel() const;

  static core::dependency_management::SingleContainer<UiLevelsMapButtonModel>& Container() {
    return core::dependency_management::KelLocator::Single<UiLevelsMapButtonModel>();
  }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  engine::Subscription click_;
};

}  // namespace modules::levels_map::ui
