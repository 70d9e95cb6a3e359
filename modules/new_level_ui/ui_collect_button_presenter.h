#pragma once

#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/new_level_ui/ui_collect_button_view.h"

namespace modules::new_level_ui {

class UiNewLevelAnimation;

// Lets the Collect button take touches only while its model is interactable, and turns a
// click into the collect part of the celebration.
class UiCollectButtonPresenter : public engine::Component {
 public:
  // Configuration.
  engine::Handle<UiCollectButton> _model;
  engine::Handle<UiCollectButtonView> _view;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Handle<UiNewLevelAnimation> animation_;
  engine::Subscription interactable_;
  engine::Subscription clicked_;
};

}  // namespace modules::new_level_ui
