#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/levels_map/ui/a_venue_panel_model.h"

namespace modules::levels_map::ui {

// A venue's window on the map: its prestige, its passive income and the way there.
class UiCafeWindowModel : public AVenuePanelModel<UiCafeWindowModel> {
 public:
  core::mvvm::ObservableCommand<> CloseButton;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription close_;
};

}  // namespace modules::levels_map::ui
