#pragma once

#include <functional>
#include <vector>

#include "engine/objects/subscription.h"
#include "modules/new_level_ui/ui_new_level_animation.h"

namespace modules::new_level_ui {

// Keeps a listener hooked onto whichever celebration overlay is registered, now or later,
// whatever order the scene creates them in. Disconnecting (or dropping it) unhooks.
class NewLevelAnimationLink {
 public:
  using Hook = std::function<std::vector<engine::Subscription>(UiNewLevelAnimation&)>;

  void Connect(Hook hook) {
    Disconnect();
    hook_ = std::move(hook);
    container_ = UiNewLevelAnimation::Container().Observable().Subscribe(
        [this](const engine::Handle<UiNewLevelAnimation>& overlay) {
          hooks_.clear();
          if (UiNewLevelAnimation* target = overlay.Get()) hooks_ = hook_(*target);
        });
  }
  void Disconnect() {
    container_.Reset();
    hooks_.clear();
  }

 private:
  Hook hook_;
  engine::Subscription container_;
  std::vector<engine::Subscription> hooks_;
};

}  // namespace modules::new_level_ui
