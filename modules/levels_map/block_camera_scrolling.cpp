/*
 * Turns two observable flags, the map's AnimationState and the window's Visible, into blocks on
 * the map's CameraDrag. Each flag has its own key, so releasing one does not release the other.
 */
#include "modules/levels_map/block_camera_scrolling.h"

namespace modules::levels_map {

void BlockCameraScrolling::OnCreate() {
  if (LevelsMapModel* map = _levelsMapModel.Get()) {
    animation_ = map->AnimationState.Subscribe([this](bool presenting) { Hold(this, presenting); });
  }
  if (ui::UiCafeWindowModel* window = _cafeWindowModel.Get()) {
    window_ = window->Visible.Subscribe([this, window](bool open) { Hold(window, open); });
  }
}

void BlockCameraScrolling::OnDestroy() {
  animation_.Reset();
  window_.Reset();
}

void BlockCameraScrolling::Hold(const void* key, bool hold) {
  // Looked up on every call; without a map or a drag the change is dropped.
  LevelsMapModel* map = _levelsMapModel.Get();
  camera::CameraDrag* drag = map != nullptr ? map->CameraScrolling() : nullptr;
  if (drag == nullptr) return;
  if (hold) {
    drag->AddBlock(key);
  } else {
    drag->RemoveBlock(key);
  }
}

}  // namespace modules::levels_map
