/*
 * Late updates move a stored look point towards the bound object, and the IK callback hands that
 * point to the animator. Both do nothing while there is no live object.
 */
#include "core/mvvm/view_models/animation/bind_animator_ik_look.h"

#include <algorithm>

#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace core::mvvm::view_models::animation {

void BindAnimatorIKLook::OnCreate() {
  engine::Animator* animator = ResolveComponent<engine::Animator>(true);
  const engine::Handle<engine::Animator> life(animator);
  ikPass_ = animator->AddIKListener([this, life](int /*layer*/) {
    if (engine::Animator* a = life.Get()) OnAnimatorIK(*a);
  });
  ABindingData::OnCreate();
}

void BindAnimatorIKLook::OnDestroy() {
  ikPass_.Reset();
  ABindingData::OnDestroy();
}

void BindAnimatorIKLook::OnLateUpdate() {
  engine::GameObject* target = lookTarget_.Get();
  if (target == nullptr) return;
  // The frame time is the share of the gap closed, so 0.02 s closes 2%. The cap at 1 keeps a long
  // frame from overshooting the target.
  const float k = std::min(GetWorld().Time().deltaTime, 1.0f);
  lookPoint_ += (target->Tf().Position() - lookPoint_) * k;
}

void BindAnimatorIKLook::OnAnimatorIK(engine::Animator& animator) {
  if (!lookTarget_.Alive()) return;
  animator.SetLookAtPosition(lookPoint_);
  animator.SetLookAtWeight(lookWeight);
}

}  // namespace core::mvvm::view_models::animation
