/*
 * Writes the required level into a label and finds the rectangle used to position it.
 */
#include "modules/levels_map/ui/ui_required_level_display.h"

#include "engine/objects/game_object.h"

namespace modules::levels_map::ui {

void UiRequiredLevelDisplay::UpdateDisplay(int requiredLevel) {
  if (engine::TextLabel* output = _displayOutput.Get()) {
    // With the default prefix, a level of 5 reads "Level 5".
    output->SetText(_prefix + std::to_string(requiredLevel));
  }
}

engine::RectTransform* UiRequiredLevelDisplay::Rect() const {
  // The configured rectangle wins over the owner's component.
  if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
  return Owner().GetComponent<engine::RectTransform>();
}

}  // namespace modules::levels_map::ui
