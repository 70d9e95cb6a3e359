#pragma once

#include "engine/objects/component.h"
#include "modules/new_level_ui/new_level_animation_link.h"

namespace modules::new_level_ui {

// Brings the next interstitial advert forward once a celebration ends.
class ShowInterstitialAfterNewLevelAnimation : public engine::Component {
 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  NewLevelAnimationLink link_;
};

}  // namespace modules::new_level_ui
