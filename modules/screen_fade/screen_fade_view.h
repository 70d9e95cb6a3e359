#pragma once

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"

namespace modules::screen_fade {

// The full-screen image of the fade.
class ScreenFadeView : public engine::Component {
 public:
  // Configuration.
  engine::Handle<engine::Image> _image;

  // Alpha of the image, its colour otherwise kept.
  void SetFade(float value);
  // Whether the image catches input (and so keeps it from what lies below).
  void SetRaycastTarget(bool status);
};

}  // namespace modules::screen_fade
