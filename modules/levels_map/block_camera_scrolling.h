#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"

namespace modules::levels_map {

// Holds the map camera still while the map presents a venue and while a venue window is
// open; the two holds are independent.
class BlockCameraScrolling : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<LevelsMapModel> _levelsMapModel;
  engine::Handle<ui::UiCafeWindowModel> _cafeWindowModel;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Hold(const void* key, bool hold);

  engine::Subscription animation_;
  engine::Subscription window_;
};

}  // namespace modules::levels_map
