#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"

namespace modules::joystick {

// A screen-edge arrow on the canvas that points at a world target: over the target while
// the camera sees it, on the screen's edge toward it otherwise. Hidden while the levels
// map or the progression window covers the screen.
class ComponentOverlayPointer : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<engine::GameObject> pointer;  // the arrow graphic; optional
  float paddingX = 32.0f;
  float paddingY = 32.0f;
  float lerpSpeed = 16.0f;
  float elevation = 2.0f;
  engine::Handle<engine::GameObject> target;

  // Where the element wants to be (screen pixels) and where its arrow wants to point, for
  // the camera as it is now. False without a target or a camera.
  bool Goal(engine::Vec2& position, engine::Vec2& direction) const;
  // The element's position in screen pixels.
  engine::Vec2 ScreenPosition() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct WindowWatch {
    engine::Subscription service;
    engine::Subscription visible;
    bool shown = false;
  };

  template <class TWindow>
  void Watch(WindowWatch& watch);
  void Recompute();
  void SetScreenPosition(const engine::Vec2& position);

  WindowWatch levelsMap_;
  WindowWatch progressionWindow_;
};

}  // namespace modules::joystick
