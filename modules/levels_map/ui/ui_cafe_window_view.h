/*
 * Holds the display side of the venue window: pictures, labels and buttons are assigned as
 * handles, clicks come out as commands, and the Update methods take finished strings and sprites,
 * so that no venue or income rules are needed here.
 */
#pragma once

#include <string>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/new_level_ui/ui_button.h"

namespace modules::levels_map::ui {

// The venue window's pictures, texts and buttons.
class UiCafeWindowView : public engine::Component {
 public:
  // Configuration.
  engine::Handle<engine::Image> _icon;
  std::vector<engine::Handle<engine::Image>> _currencyIcons;
  engine::Handle<engine::TextLabel> _prestigeLevelOutput;
  // Gets the amount with its slash already attached, because the maximum stands in a label of its
  // own.
  engine::Handle<engine::TextLabel> _currentIncomeOutput;
  engine::Handle<engine::TextLabel> _maxIncomeOutput;
  engine::Handle<new_level_ui::UiButton> _travelButton;
  engine::Handle<new_level_ui::UiButton> _takeIncomeButton;
  engine::Handle<new_level_ui::UiButton> _takeIncomeRWButton;

  core::mvvm::ObservableCommand<> TravelButtonClicked;
  core::mvvm::ObservableCommand<> TakeIncomeButtonClicked;
  core::mvvm::ObservableCommand<> TakeIncomeRWButtonClicked;

  void UpdateView(const engine::Sprite& icon, int prestigeLevel);
  void UpdateIncomeView(const std::string& currentIncome, const std::string& maxIncome,
                        const engine::Sprite& currencyIcon);
  // Switches the two income buttons together; the travel button is left as it is.
  void UpdateIncomeButtonsActive(bool active);

 protected:
  void OnEnable() override;
  void OnDisable() override { clicks_.clear(); }

 private:
  // One entry per assigned button, filled in OnEnable. Without the clearing in OnDisable, a window
  // enabled again would emit twice per click.
  std::vector<engine::Subscription> clicks_;
};

}  // namespace modules::levels_map::ui
