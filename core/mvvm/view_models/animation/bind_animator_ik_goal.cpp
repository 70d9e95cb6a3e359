/*
 * The bound flag only sets a target weight; the animator's IK callback moves the current weight
 * towards it and writes the goal's position, rotation and weights. The subscription is made before
 * the base OnCreate and dropped before the base OnDestroy.
 */
#include "core/mvvm/view_models/animation/bind_animator_ik_goal.h"

#include <algorithm>

#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace core::mvvm::view_models::animation {

void BindAnimatorIKGoal::OnCreate() {
  engine::Animator* animator = ResolveComponent<engine::Animator>(true);
  const engine::Handle<engine::Animator> life(animator);
  ikPass_ = animator->AddIKListener([this, life](int /*layer*/) {
    if (engine::Animator* a = life.Get()) OnAnimatorIK(*a);
  });
  ABindingData::OnCreate();
}

void BindAnimatorIKGoal::OnDestroy() {
  ikPass_.Reset();
  ABindingData::OnDestroy();
}

void BindAnimatorIKGoal::OnAnimatorIK(engine::Animator& animator) {
  engine::GameObject* to = target.Get();
  if (to == nullptr) return;
  const float step = kBlendSpeed * GetWorld().Time().deltaTime;
  // min and max stop the step at the target: with 0.1 s per pass the step is 0.5, so 0 reaches 1
  // in two passes.
  weight_ = weight_ < targetWeight_ ? std::min(weight_ + step, targetWeight_)
                                    : std::max(weight_ - step, targetWeight_);
  animator.SetIKPosition(goal, to->Tf().Position());
  animator.SetIKRotation(goal, to->Tf().Rotation());
  animator.SetIKPositionWeight(goal, weight_);
  animator.SetIKRotationWeight(goal, weight_);
}

}  // namespace core::mvvm::view_models::animation
