#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "engine/objects/tracked.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace modules::levels_map::ui {

// The label over a locked venue that tells the player level it asks for.
class UiRequiredLevelDisplay : public core::mvvm::AViewModel {
 public:
  static constexpr const char* kDefaultPrefix = "Level ";

  // Configuration.
  std::string _prefix = kDefaultPrefix;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::TextLabel> _displayOutput;

  void UpdateDisplay(int requiredLevel);
  // `_rectTransform`, or the one on this object.
  engine::RectTransform* Rect() const;
};

}  // namespace modules::levels_map::ui
