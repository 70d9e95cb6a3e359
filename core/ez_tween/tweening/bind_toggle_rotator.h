#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/math/vec.h"

namespace core::ez_tween::tweening {

// While the bound flag is true, turns its object by `eulerStep` about its own axes once
// per frame, after the updates (a step per frame, not per second).
class BindToggleRotator : public mvvm::ABindingData<bool> {
 public:
  // Configuration: degrees per frame.
  engine::Vec3 eulerStep{0.0f};

 protected:
  void OnValue(const bool& value) override { value_ = value; }
  void OnLateUpdate() override;

 private:
  bool value_ = false;
};

}  // namespace core::ez_tween::tweening
