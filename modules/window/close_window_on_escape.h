#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"

namespace modules::window {

class ModelWindow;

// Lets the Escape key close the window on this object while it is shown, as desktop
// players expect. The latest window shown takes the key; when it closes, a window still
// shown beneath takes it back on the next frame.
class CloseWindowOnEscape : public core::mvvm::KelBehaviour {
 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  ModelWindow* Window();
  void OnVisible(const bool& visible);
  void TakeKey();
  void GiveKeyBack();
  void Close();

  engine::Subscription visible_;
};

}  // namespace modules::window
