#pragma once

#include <optional>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/prestige/ui_prestige_window_model.h"
#include "modules/prestige/ui_prestige_window_view.h"

namespace modules::prestige {

// Fills the prestige window from the raise it is shown with.
class UiPrestigeWindowPresenter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<UiPrestigeWindowModel> _model;
  engine::Handle<UiPrestigeWindowView> _view;

  // How much the capacity grew, in whole percent rounded half to even: 1000 to 1500 is 50.
  static int IncomePercent(const PrestigeWindowData& data);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnData(const std::optional<PrestigeWindowData>& data);

  engine::Subscription data_;
};

}  // namespace modules::prestige
