#pragma once

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/data/cafe_data.h"

namespace modules::levels_map::ui {

// One venue's small display floating over the map; a click opens the venue's window.
class UiCafeDataModel : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<const data::CafeData*> CurrentData{nullptr};
  core::mvvm::ObservableCommand<> Clicked;
  // The anchor the display follows on the screen.
  engine::Handle<engine::GameObject> Target;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnEnable() override;
  void OnDisable() override { click_.Reset(); }

 private:
  void OnClicked();

  engine::Subscription click_;
};

}  // namespace modules::levels_map::ui
