#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/new_level_ui/ui_button.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::prestige {

// The venue window's button that raises the shown venue's prestige for the price of its
// next step; it takes presses only while that price can be paid.
class UiPrestigeButton : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kMaxedLabel = "MAX";

  // Configuration.
  engine::Handle<levels_map::ui::UiCafeWindowModel> _window;
  engine::Handle<new_level_ui::UiButton> _button;
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::TextLabel> _priceOutput;

  // Pays the next prestige step of the shown venue and raises it; false when there is
  // none or it cannot be paid.
  bool TryBuy();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  progression::ProgressionNode* ShownNode() const;
  void Refresh();

  engine::Subscription click_;
};

}  // namespace modules::prestige
