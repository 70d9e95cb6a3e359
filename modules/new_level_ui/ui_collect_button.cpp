/*
 * Picks the rectangle that slides, preferring the configured one and falling back to the button's
 * own object.
 */
#include "modules/new_level_ui/ui_collect_button.h"

#include "engine/objects/game_object.h"

namespace modules::new_level_ui {

engine::RectTransform* UiCollectButton::Rect() const {
  if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
  return Owner().GetComponent<engine::RectTransform>();
}

}  // namespace modules::new_level_ui
