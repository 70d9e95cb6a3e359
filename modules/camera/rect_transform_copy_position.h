#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/ui/rect_transform.h"

namespace modules::camera {

// Keeps an interface element on another object's position after every frame's updates.
class RectTransformCopyPosition : public core::mvvm::KelBehaviour {
 public:
  // Configuration: the object to follow.
  engine::Handle<engine::GameObject> _to;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace modules::camera
