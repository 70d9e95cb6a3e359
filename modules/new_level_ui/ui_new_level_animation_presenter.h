#pragma once

#include "engine/objects/component.h"
#include "modules/new_level_ui/new_level_animation_link.h"

namespace modules::new_level_ui {

// While the celebration plays the character stands still and the level bar is hidden;
// when it ends the bar comes back and the player level rises by one.
class UiNewLevelAnimationPresenter : public engine::Component {
 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void OnStarted();
  static void OnFinished();

  NewLevelAnimationLink link_;
};

}  // namespace modules::new_level_ui
