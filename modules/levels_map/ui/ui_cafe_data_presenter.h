#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/ui/ui_cafe_data_model.h"
#include "modules/levels_map/ui/ui_cafe_data_view.h"

namespace modules::levels_map::ui {

// Picks the face of a venue display from how the venue stands on the map.
class UiCafeDataPresenter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<UiCafeDataModel> _cafeDataModel;
  engine::Handle<UiCafeDataView> _cafeDataView;

 protected:
  void OnEnable() override;
  void OnDisable() override {
    data_.Reset();
    prestige_.Reset();
  }

 private:
  void Present(const data::CafeData& cafe);

  engine::Subscription data_;
  engine::Subscription prestige_;
};

}  // namespace modules::levels_map::ui
