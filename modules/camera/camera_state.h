#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"

namespace modules::camera {

class CameraFraming;
class ComponentCameraZoomArea;
class ServiceCamera;

// A pose for the camera: it frames this object's position from `Distance` back along the
// object's forward direction, looking the way the object looks. A `CameraFraming` on the
// same object frames the built venue round that position instead.
class CameraState : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  float speed = 3.0f;      // follow rate per second
  float distance = 20.0f;  // from the framed point, before screen shape and zoom

  float Zoom = 1.0f;

  static core::dependency_management::EntitySet<ComponentCameraZoomArea>& ZoomAreas();

  // Screen height over width, measured at creation.
  float AspectRatio() const { return _aspectRatio; }
  // Taller screens put the camera farther back.
  float Distance() const { return distance * _aspectRatio * Zoom; }

  // Through the camera service; nothing when there is none.
  void Focus();
  void Forget();
  // Focuses and puts the camera in place at once.
  void Warp();
  // One follow step of `service`'s camera toward this state.
  void Track(ServiceCamera& service);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static ServiceCamera* Service();
  float TargetZoom();
  // Where the camera goes to frame this state.
  engine::Vec3 Target(ServiceCamera& service);
  CameraFraming* Framing();

  float _aspectRatio = 1.0f;
};

}  // namespace modules::camera
