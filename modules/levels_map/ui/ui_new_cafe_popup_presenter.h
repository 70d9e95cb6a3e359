#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_view.h"

namespace modules::levels_map::ui {

// Fills the popup with the new venue and, on its button, closes the map and loads the
// venue the purchase made current.
class UiNewCafePopupPresenter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<UiNewCafePopupModel> _model;
  engine::Handle<UiNewCafePopupView> _view;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnButtonClicked();

  engine::Subscription data_;
  engine::Subscription button_;
};

}  // namespace modules::levels_map::ui
