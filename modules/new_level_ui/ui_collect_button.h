#pragma once

#include "core/dependency_management/marker_entity.h"
#include "engine/objects/tracked.h"
#include "engine/ui/rect_transform.h"

namespace modules::new_level_ui {

// The Collect button of the celebration: where it slides and whether it takes touches.
// The enabled ones form a set, so a finger looking for a button to press needs no search.
class UiCollectButton : public core::dependency_management::MarkerEntity<UiCollectButton> {
 public:
  // Configuration.
  engine::Handle<engine::RectTransform> _rectTransform;

  core::mvvm::ObservableData<bool> Interactable{true};

  // `_rectTransform`, or the one on this object.
  engine::RectTransform* Rect() const;

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("Interactable", &UiCollectButton::Interactable);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::new_level_ui
