/*
 * Waits for the registered overlay to raise Finished, then sets the character's trigger and plays
 * a pooled effect. The two reactions are independent, so either can be configured without the
 * other.
 */
#include "modules/new_level_ui/start_new_level_animation_on_player_level.h"

#include "core/pooling/pooling_ext.h"
#include "engine/world/world.h"

namespace modules::new_level_ui {

void StartNewLevelAnimationOnPlayerLevel::OnCreate() {
  // Computed once, so changing the name afterwards does not change the trigger.
  _animationHash = engine::Animator::StringToHash(_playerAnimationName);
  link_.Connect([this](UiNewLevelAnimation& overlay) {
    std::vector<engine::Subscription> hooks;
    hooks.push_back(overlay.Finished.Subscribe([this] { OnFinished(); }));
    return hooks;
  });
}

void StartNewLevelAnimationOnPlayerLevel::OnDestroy() {
  link_.Disconnect();
}

void StartNewLevelAnimationOnPlayerLevel::OnFinished() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_animationHash);
  const engine::GameObject* point = _upgradeEffectPoint.Get();
  // The effect needs both a place and a template. The trigger has already been set, so leaving
  // here skips only the effect.
  if (point == nullptr || !_upgradeEffect.Alive()) return;
  // The effect returns to its pool by itself; nothing here waits for it.
  [[maybe_unused]] engine::Task<> played =
      core::pooling::PoolingExt::PlayOneShot(GetWorld(), _upgradeEffect, point->Tf().Position(),
                                             point->Tf().Rotation(), point->Tf().LossyScale());
}

}  // namespace modules::new_level_ui
