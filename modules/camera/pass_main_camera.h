#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"

namespace modules::camera {

// Puts its canvas in front of the venue's camera whenever a camera service is there: an
// overlay canvas becomes a camera canvas one unit in front, on the "Overlay" layer.
class PassMainCamera : public core::mvvm::KelBehaviour {
 public:
  static constexpr float kPlaneDistance = 1.0f;
  static constexpr const char* kSortingLayer = "Overlay";

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Hook();

  engine::Subscription cameraWatch_;
};

}  // namespace modules::camera
