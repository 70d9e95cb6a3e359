/*
 * Waits for a camera service to appear and then sets up the canvas on the same object for drawing
 * through a camera.
 */
#include "modules/camera/pass_main_camera.h"

#include "engine/ui/canvas.h"
#include "modules/camera/service_camera.h"

namespace modules::camera {

void PassMainCamera::OnCreate() {
  // The callback captures `this`, so the subscription must end with the component; `OnDestroy`
  // resets it.
  cameraWatch_ = ServiceCamera::Container().Observable().Subscribe(
      [this](const engine::Handle<ServiceCamera>& service) {
        if (service.Alive()) Hook();
      });
}

void PassMainCamera::OnDestroy() {
  cameraWatch_.Reset();
}

void PassMainCamera::Hook() {
  engine::Canvas* canvas = ResolveComponent<engine::Canvas>(false);
  if (canvas == nullptr) return;
  if (canvas->GetRenderMode() == engine::RenderMode::kScreenSpaceOverlay) {
    canvas->SetRenderMode(engine::RenderMode::kScreenSpaceCamera);
  }
  // The mode is read again so that a canvas just switched is set up too; other modes are left
  // alone.
  if (canvas->GetRenderMode() == engine::RenderMode::kScreenSpaceCamera) {
    canvas->SetPlaneDistance(kPlaneDistance);
    canvas->SetSortingLayerName(kSortingLayer);
  }
}

}  // namespace modules::camera
