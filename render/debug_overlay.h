#pragma once

#include <string>

#include "render/debug_overlay_model.h"
#include "render/frame_stats.h"

namespace render {

// Draws the debug window with Dear ImGui (inside an ImGui frame) from its model.
class DebugOverlay {
 public:
  explicit DebugOverlay(DebugOverlayModel& model) : model_(model) {}

  bool Visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }

  void Draw(double frameMilliseconds);

 private:
  DebugOverlayModel& model_;
  bool visible_ = false;
  double smoothedMs_ = 0.0;
  std::string lastAction_;
};

}  // namespace render
