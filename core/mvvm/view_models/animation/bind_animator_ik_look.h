#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/math/vec.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Turns the model's head towards the bound object. The point it looks at trails the
// object smoothly, so a target that jumps does not snap the head round.
class BindAnimatorIKLook : public ABindingData<engine::Handle<engine::GameObject>> {
 public:
  // Configuration.
  float lookWeight = 0.8f;

  const engine::Vec3& LookPoint() const { return lookPoint_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  void OnValue(const engine::Handle<engine::GameObject>& value) override { lookTarget_ = value; }

 private:
  void OnAnimatorIK(engine::Animator& animator);

  engine::Handle<engine::GameObject> lookTarget_;
  engine::Vec3 lookPoint_{0.0f};
  engine::Subscription ikPass_;
};

}  // namespace core::mvvm::view_models::animation
