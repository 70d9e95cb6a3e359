/*
 * Fills the venue window and passes its clicks on. OnEnable ties three buttons to the view's
 * commands, so that a presenter can listen without knowing the buttons, and the Update methods
 * write pictures, texts and button states. Buttons and images that are not assigned are skipped.
 */
#include "modules/levels_map/ui/ui_cafe_window_view.h"

#include "modules/levels_map/ui/view_parts.h"

namespace modules::levels_map::ui {

namespace {

// A button that cannot be pressed neither takes touches nor answers them.
void SetInteractable(const engine::Handle<new_level_ui::UiButton>& button, bool interactable) {
  new_level_ui::UiButton* b = button.Get();
  if (b == nullptr) return;
  b->SetEnabled(interactable);
  if (auto* image = b->Owner().GetComponent<engine::Image>()) {
    // Only the alpha changes, to 1 or 0.5, so the image keeps its own tint. A button with no image
    // on its object is still switched.
    image->SetColor(image->GetColor().WithAlpha(interactable ? 1.0f : 0.5f));
  }
}

}  // namespace

void UiCafeWindowView::OnEnable() {
  const std::pair<const engine::Handle<new_level_ui::UiButton>*, core::mvvm::ObservableCommand<>*>
      wiring[] = {{&_travelButton, &TravelButtonClicked},
                  {&_takeIncomeButton, &TakeIncomeButtonClicked},
                  {&_takeIncomeRWButton, &TakeIncomeRWButtonClicked}};
  for (const auto& [button, command] : wiring) {
    if (new_level_ui::UiButton* b = button->Get()) {
      // The callback keeps the command's address, not a reference into the local array. The
      // command is a member of this view, and the subscription ends in OnDisable.
      clicks_.push_back(b->OnClick.Subscribe([command] { command->Emit(); }));
    }
  }
}

void UiCafeWindowView::UpdateView(const engine::Sprite& icon, int prestigeLevel) {
  if (engine::Image* image = _icon.Get()) image->SetSprite(icon.name);
  SetText(_prestigeLevelOutput, std::to_string(prestigeLevel));
}

void UiCafeWindowView::UpdateIncomeView(const std::string& currentIncome,
                                        const std::string& maxIncome,
                                        const engine::Sprite& currencyIcon) {
  SetText(_currentIncomeOutput, currentIncome);
  SetText(_maxIncomeOutput, maxIncome);
  // One sprite goes to each assigned image, so the window can show the currency in several places.
  for (const auto& handle : _currencyIcons) {
    if (engine::Image* image = handle.Get()) image->SetSprite(currencyIcon.name);
  }
}

void UiCafeWindowView::UpdateIncomeButtonsActive(bool active) {
  SetInteractable(_takeIncomeButton, active);
  SetInteractable(_takeIncomeRWButton, active);
}

}  // namespace modules::levels_map::ui
