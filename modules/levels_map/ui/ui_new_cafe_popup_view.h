/*
 * Declares the passive side of the popup: it is handed a title and an icon, and reports clicks
 * through a command. The click subscription lives from enable to disable, so a disabled view
 * forwards nothing.
 */
#pragma once

#include <string>

#include "core/mvvm/observable_command.h"
#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/new_level_ui/ui_button.h"

namespace modules::levels_map::ui {

// The new venue's title, icon and the button that goes there.
class UiNewCafePopupView : public engine::Component {
 public:
  // Configuration.
  engine::Handle<engine::TextLabel> _title;
  engine::Handle<engine::Image> _icon;
  engine::Handle<new_level_ui::UiButton> _button;

  // Stays the same object across enable and disable, so subscribers need not follow the button.
  core::mvvm::ObservableCommand<> ButtonClicked;

  void UpdateView(const std::string& title, const engine::Sprite& icon);

 protected:
  void OnEnable() override;
  void OnDisable() override { click_.Reset(); }

 private:
  engine::Subscription click_;
};

}  // namespace modules::levels_map::ui
