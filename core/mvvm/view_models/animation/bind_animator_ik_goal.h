#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"

namespace core::mvvm::view_models::animation {

// Hands one limb of the model to `target` (a hand on a tray, a foot on a pedal) while the
// bound flag is set. The hold fades in and out over a fifth of a second rather than
// snapping.
class BindAnimatorIKGoal : public ABindingData<bool> {
 public:
  // Weight gained or lost per second of game time.
  static constexpr float kBlendSpeed = 5.0f;

  // Configuration.
  engine::AvatarIKGoal goal = engine::AvatarIKGoal::kLeftHand;
  engine::Handle<engine::GameObject> target;

  float Weight() const { return weight_; }
  float TargetWeight() const { return targetWeight_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnValue(const bool& value) override { targetWeight_ = value ? 1.0f : 0.0f; }

 private:
  void OnAnimatorIK(engine::Animator& animator);

  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  engine::Subscription ikPass_;
};

}  // namespace core::mvvm::view_models::animation
