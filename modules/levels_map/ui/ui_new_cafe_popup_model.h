#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/levels_map/ui/a_venue_panel_model.h"

namespace modules::levels_map::ui {

// The popup that presents a venue just bought; its button loads it.
class UiNewCafePopupModel : public AVenuePanelModel<UiNewCafePopupModel> {
 public:
  // Each new venue set into CurrentData.
  core::mvvm::ObservableCommand<> DataChanged;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription data_;
};

}  // namespace modules::levels_map::ui
