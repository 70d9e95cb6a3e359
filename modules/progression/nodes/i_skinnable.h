#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

// A station that can wear one of several looks. Look ids: 0 the default look, 1 and 2
// the direct choices, 3 the rare look.
class ISkinnable {
 public:
  virtual ~ISkinnable() = default;

  // The chosen look, stored by the station.
  virtual core::mvvm::ObservableData<int>& SkinId() = 0;
  // A look being previewed, 0 for none.
  virtual core::mvvm::ObservableData<int>& SkinPreview() = 0;
  // What is shown now.
  virtual core::mvvm::ObservableData<int>& SkinDisplay() = 0;
  virtual core::mvvm::ObservableCommand<int>& BtnPreview() = 0;
  virtual core::mvvm::ObservableCommand<>& AnyPreviewButtonClicked() = 0;
  // The station's node; a dead handle without one.
  virtual engine::Handle<ProgressionNode> Node() const = 0;
  // What the station adds to the venue's rating.
  virtual int RatingScore() const = 0;
};

}  // namespace modules::progression
