#pragma once

#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::mvvm::view_models {

// Shows its object by growing it to full size and hides it by shrinking it to nothing,
// then deactivating it. A new value cuts the running animation short where it stands.
class BindActiveScale : public ABindingData<bool> {
 public:
  // Configuration.
  bool invert = false;
  float duration = 0.3f;
  engine::Handle<engine::Template> fxShow;
  engine::Handle<engine::Template> fxHide;

  const ez_tween::tweening::TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnValue(const bool& value) override;
  void OnDestroy() override;

 private:
  ez_tween::tweening::TweenSlot tween_;
};

}  // namespace core::mvvm::view_models
